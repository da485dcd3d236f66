// Web and mail links opened in the desktop's own programs.
#pragma once

#include <string>

#include "app/messagetables.h"
#include "platform/services.h"

// Opens a web or mail link; when no program of the desktop opens it, a box
// names the link. False then. The tables may be absent (the built-in texts).
bool OpenLink(vx::Services& services, const std::string& link, const CMessageTextArray* texts,
              const CMessageTextArray* captions);
