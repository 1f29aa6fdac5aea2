/*
 * Looks a clip up by path, then casts or restacks it.
 */
#include "shell/clips.h"

namespace velmora::shell {

stage::TextNode* Clips::text(std::string_view path) const {
  stage::Node* n = find(path);
  return n && n->kind() == stage::Node::Kind::Text ? static_cast<stage::TextNode*>(n) : nullptr;
}

void Clips::raise(std::string_view path) const {
  stage::Node* n = find(path);
  stage::Node* holder = n ? n->parent() : nullptr;
  // A missing clip, or one without a parent, is left alone.
  if (!holder) return;
  holder->addChild(holder->detachChild(n));
}

}  // namespace velmora::shell
