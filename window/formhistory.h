// Undo and Redo over the form: what its fields, its preset and the style held before each
// change. Typing into one field is one step, however many keys it takes; a change of another
// kind, or of another field, starts the next. Views have their own history, Back and Forward.
#pragma once

#include "core/style/style.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace explorer {

struct FormEntry {
    int preset = 0;
    std::string s, points, length;
    style::Style style;
    friend bool operator==(const FormEntry &, const FormEntry &) = default;
};

// What changed the form: typing into one of its fields, or anything else (a preset chosen, a
// style, a curve opened, a paused animation's S).
enum class FormChange { TypingS, TypingPoints, TypingLength, Other };

class FormHistory {
public:
    // The steps kept: the oldest go first.
    static constexpr std::size_t MostSteps = 1000;

    // Starts afresh from what the form holds.
    void reset(const FormEntry &now);
    // The form holds now after a change; nothing is recorded where it holds what it did.
    void changed(const FormEntry &now, FormChange change);
    // The form as it was before the last step, or after the step undone last; none where there
    // is none. The form is to be given what they return.
    std::optional<FormEntry> undo();
    std::optional<FormEntry> redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    const FormEntry &now() const { return now_; }

private:
    FormEntry now_;
    std::vector<FormEntry> undo_, redo_;
    std::optional<FormChange> typing_; // the field the last step is typing into, if any
};

} // namespace explorer
