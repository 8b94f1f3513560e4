// The steps of replacing a file, for tests of what happens when someone changes the file system
// between them: a hook set here is called at each step. Nothing is called otherwise.
#pragma once

namespace output {

enum class ReplaceStep {
    FolderOpened,  // the target's folder is open; nothing else is
    TargetOpened,  // the existing target is open, or known to be missing
    TemporaryMade, // the temporary file exists, with the target's attributes
    BeforeCheck,   // the output is complete; next, the target is checked to be the one opened
    BeforeRename,  // checked; next, the rename
};

using ReplaceStepHook = void (*)(ReplaceStep);

// For tests only; not thread-safe: set it before any file is opened.
void setReplaceStepHook(ReplaceStepHook hook);

void replaceStep(ReplaceStep step);

} // namespace output
