/*
 * Holds the present entry in now_ between two stacks. A step pushes the old now_ on undo_; undo
 * and redo replace now_ with the top of one stack and put its former value on the other.
 */
#include "window/formhistory.h"

#include <utility>

namespace explorer {

void FormHistory::reset(const FormEntry &now)
{
    now_ = now;
    undo_.clear();
    redo_.clear();
    typing_.reset();
}

void FormHistory::changed(const FormEntry &now, FormChange change)
{
    if (now == now_)
        return;
    const bool typing = change != FormChange::Other;
    // More keys into the field the last step typed into, with nothing undone since: that step.
    if (!(typing && typing_ == change && !undo_.empty())) {
        // The entry before the change is kept: typing 12 into S pushes it at the 1 only, so one
        // undo takes both keys back.
        undo_.push_back(now_);
        if (undo_.size() > MostSteps)
            undo_.erase(undo_.begin());
    }
    redo_.clear();
    now_ = now;
    typing_ = typing ? std::optional(change) : std::nullopt;
}

std::optional<FormEntry> FormHistory::undo()
{
    if (undo_.empty())
        return std::nullopt;
    redo_.push_back(std::exchange(now_, undo_.back()));
    undo_.pop_back();
    // The next key typed starts a step of its own.
    typing_.reset();
    return now_;
}

std::optional<FormEntry> FormHistory::redo()
{
    if (redo_.empty())
        return std::nullopt;
    undo_.push_back(std::exchange(now_, redo_.back()));
    redo_.pop_back();
    typing_.reset();
    return now_;
}

} // namespace explorer
