// Binding handlers to control signals. Qt does not let exceptions travel through its signal
// and event code, so an error that escapes a handler is caught where Qt calls the handler and
// shown in the standard error report, just as if the event loop had caught it.
#pragma once

#include <functional>

// Runs a handler; an error it raises goes to StandardErrorReport.
void runHandler(const std::function<void()> &handler);

// A slot for connect that runs window->handler(args...) through runHandler.
template <typename Window, typename... Args>
auto guarded(Window *window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { runHandler([&] { (window->*handler)(args...); }); };
}
