#pragma once
// The scene that the makeup studio builds (`bgMc` with the model `ModelMc`) and the dress-up
// and the final screen keep: a layer under the screens that screen changes leave alone. It
// goes when the play order starts over.
#include "stage/node.h"

namespace velmora::shell {

class SharedScene {
 public:
  explicit SharedScene(stage::Node& layer) : layer_(layer) {}
  stage::Node& layer() { return layer_; }
  void release() { layer_.removeAllChildren(); }

 private:
  stage::Node& layer_;
};

}  // namespace velmora::shell
