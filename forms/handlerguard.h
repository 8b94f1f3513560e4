// Binding handlers to control signals. Qt does not let exceptions travel through its signal
// and event code, so an error that escapes a handler is caught where Qt calls the handler and
// handed to the application's error report, just as if the event loop had caught it.
#pragma once

#include <exception>
#include <functional>

// Receives errors that escape handlers; the application installs its error report here.
using ErrorReporter = std::function<void(const std::exception &)>;
void setErrorReporter(ErrorReporter reporter);

// Runs a handler; an error it raises goes to the error reporter (rethrown when none is set).
void runHandler(const std::function<void()> &handler);

// A slot for connect that runs window->handler(args...) through runHandler.
template <typename Window, typename... Args>
auto guarded(Window *window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { runHandler([&] { (window->*handler)(args...); }); };
}
