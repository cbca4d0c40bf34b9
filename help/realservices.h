#pragma once
// The program's real services: message boxes over the active window, the help viewer started
// in a session of its own, the desktop's URL opener, the version of this build read once per
// run, the preview's own modal loop and an empty registry of export filters. The programs'
// entries make them once and hand them to their windows.

#include "widgets/services.h"

namespace vorlik::help {

widgets::Services RealServices();

} // namespace vorlik::help
