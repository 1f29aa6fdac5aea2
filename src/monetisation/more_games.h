#pragma once
// The publisher's list of its other games (XML: store ids and a sprite sheet's address) and
// the sheet itself, fetched at every entry of the title screen. Until both have arrived the
// exit sheet cannot be used and the back key asks the plain exit question instead.
#include <cstdint>
#include <string>
#include <vector>

#include "monetisation/config.h"
#include "shell/shell_context.h"
#include "stage/picture.h"

namespace velmora::monetisation {

class MoreGamesList {
 public:
  struct State {
    bool sprite_img_loaded = false;
    std::vector<std::string> sprite_ids;
    stage::PicturePtr image_sprite;
  };

  MoreGamesList(const shell::ShellContext& ctx, const PublisherConfig& config) : ctx_(ctx), config_(config) {}
  void registerNames(stage::Registry& r);

  // Each title entry: nothing loaded, and the list fetched again.
  void resetAndFetch();
  const State& state() const { return state_; }
  int randomRange(int min, int max) const;

  // What the list's text says: its ids and the sheet's address (false when it does not parse).
  struct Parsed {
    std::vector<std::string> ids;
    std::string img;
  };
  static bool processXML(const std::string& text, Parsed& out);

 private:
  void loadSheet(const std::string& address);

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  State state_;
  std::uint64_t visit_ = 0;  // answers of an earlier visit of the title screen are dropped
};

}  // namespace velmora::monetisation
