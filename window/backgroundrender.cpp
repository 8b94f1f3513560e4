/*
 * Runs render() on one worker thread at a time and reports the end on the thread this object lives
 * on. The worker posts end() as a queued call; end() joins the thread, then emits finished(), so
 * running() stays true from start() until that join.
 */
#include "window/backgroundrender.h"

#include "core/failure.h"
#include "core/renderer.h"
#include "engine/threadstart.h"

BackgroundRender::~BackgroundRender()
{
    // A std::thread destroyed while joinable terminates the program.
    if (worker_.joinable()) {
        progress_.requestStop();
        worker_.join();
    }
}

void BackgroundRender::start(const RenderOptions &options, const curlicue::NumberFormat &format)
{
    if (worker_.joinable())
        return;
    progress_.restart();
    worker_ = curlicue::StartThread([this, options, format] {
        End how = End::Done;
        QString error;
        try {
            RenderResult result = render(options, format, progress_);
            bytes_ = 0;
            for (output::OutputFile &file : result.files) {
                bytes_ += file.bytesWritten();
                file.publish();
            }
        } catch (const WorkCancelled &) {
            how = End::Cancelled;
        } catch (const std::exception &) {
            how = End::Failed;
            error = QString::fromLocal8Bit(failureMessage(std::current_exception()));
        }
        QMetaObject::invokeMethod(
            this, [this, how, error] { end(how, error); }, Qt::QueuedConnection);
    });
}

void BackgroundRender::end(End how, const QString &error)
{
    // Joined before the signal, so that a slot can read bytesWritten() and call start() again at
    // once.
    if (worker_.joinable())
        worker_.join();
    emit finished(how, error);
}
