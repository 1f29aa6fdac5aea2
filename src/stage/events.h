#pragma once
#include <functional>
#include <string>

namespace velmora::stage {

class Node;

enum class PointerType { Down, Up, Click, Over, Out, Move };

struct PointerEvent {
  PointerType type;
  Node* target = nullptr;         // the clip under the pointer (or the stage)
  Node* currentTarget = nullptr;  // the clip whose handler runs now
  float stageX = 0, stageY = 0;
  bool propagationStopped = false;
  void stopPropagation() { propagationStopped = true; }
};
using PointerHandler = std::function<void(PointerEvent&)>;

enum class KeyCode { Back, Other };

struct KeyEvent {
  KeyCode code = KeyCode::Other;
  int rawCode = 0;
  bool defaultPrevented = false;
  bool stopped = false;
  void preventDefault() { defaultPrevented = true; }
  void stopImmediatePropagation() { stopped = true; }
};
using KeyHandler = std::function<void(KeyEvent&)>;

}  // namespace velmora::stage
