#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

// Each engine starts with no fingers down and nothing pressed, whatever an earlier one left.
InputSystem::InputSystem() { Input::Reset(); }
InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::BeginFrame() { Input::BeginFrame(); }
void InputSystem::EndFrame() { Input::EndFrame(); }

}  // namespace engine
