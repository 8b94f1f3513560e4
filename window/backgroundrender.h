// A run of the drawing core on a worker thread, for Save Animation: the window keeps answering,
// shows how far the run has come and can cancel it. A cancelled or failed run leaves no file
// and no temporary file; a finished one has put its files in place.
#pragma once

#include "core/renderoptions.h"
#include "engine/numbertext.h"
#include "window/workprogress.h"

#include <QObject>
#include <QString>

#include <thread>

class BackgroundRender : public QObject {
    Q_OBJECT
public:
    enum class End { Done, Cancelled, Failed };

    using QObject::QObject;
    ~BackgroundRender() override; // cancels the run and waits for it

    void start(const RenderOptions &options, const curlicue::NumberFormat &format);
    void cancel() { progress_.requestStop(); }
    bool running() const { return worker_.joinable(); }
    // The bytes the last run that ended wrote (counted, for a run that counts its output).
    std::uint64_t bytesWritten() const { return bytes_; }
    const WorkProgress &progress() const { return progress_; }

signals:
    // error: the message for Failed.
    void finished(BackgroundRender::End end, const QString &error);

private:
    void end(End how, const QString &error);

    WorkProgress progress_;
    std::thread worker_;
    std::uint64_t bytes_ = 0; // written by the worker; read once it has been joined
};
