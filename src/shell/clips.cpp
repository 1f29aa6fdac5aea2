/*
 * Finds text nodes and restacks siblings by path, doing nothing when the path leads nowhere.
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
  if (!holder) return;
  std::unique_ptr<stage::Node> owned = holder->detachChild(n);
  // Counted after the detach, so the index fits the remaining siblings: with a and dragMc left, at
  // is 1, just below dragMc.
  std::size_t at = holder->children().size();
  for (std::size_t i = 0; i < holder->children().size(); ++i)
    if (holder->children()[i]->name() == "dragMc") at = i;
  holder->addChildAt(std::move(owned), at);
}

}  // namespace velmora::shell
