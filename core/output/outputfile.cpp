#include "core/output/outputfile.h"

#include <utility>

namespace output {

namespace {
constexpr std::size_t BufferSize = 1 << 16;
} // namespace

OutputFile::OutputFile(std::string name, SpecialFiles special)
    : target_(openOutputTarget(name, special == SpecialFiles::Wait))
{
}

OutputFile OutputFile::StandardOutput()
{
    OutputFile file;
    file.target_ = standardOutputTarget();
    return file;
}

OutputFile OutputFile::Counter()
{
    OutputFile file;
    file.counting_ = true;
    return file;
}

OutputFile &OutputFile::operator=(OutputFile &&other) noexcept
{
    if (this != &other) {
        this->~OutputFile();
        new (this) OutputFile(std::move(other));
    }
    return *this;
}

OutputFile::~OutputFile()
{
    // Written as it comes, the output is a stream: what came before a failure still arrives,
    // whatever the buffer held.
    if (target_ && !finished_ && target_->method() == Method::Stream && !buffer_.empty()) {
        try {
            flushBuffer();
        } catch (const OutputError &) {
        }
    }
}

void OutputFile::write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() <= BufferSize) {
        buffer_ += bytes;
        return;
    }
    flushBuffer();
    if (bytes.size() >= BufferSize)
        writeAll(bytes); // large pieces go out at once
    else
        buffer_ = bytes;
}

void OutputFile::flushBuffer()
{
    writeAll(buffer_);
    buffer_.clear();
}

void OutputFile::writeAll(std::string_view bytes)
{
    if (!counting_ && !bytes.empty()) {
        try {
            target_->write(bytes);
        } catch (const OutputError &) {
            failed();
        }
    }
    written_ += bytes.size();
}

void OutputFile::finish()
{
    if (finished_ || !target_)
        return;
    flushBuffer();
    std::string().swap(buffer_); // a finished file may wait a while: its buffer goes now
    finished_ = true;
    try {
        target_->finish(written_);
    } catch (const OutputError &) {
        failed();
    }
}

void OutputFile::publish()
{
    finish();
    if (!target_)
        return;
    try {
        target_->publish(written_);
    } catch (const OutputError &) {
        failed();
    }
    target_.reset();
}

void OutputFile::failed()
{
    buffer_.clear();
    target_.reset();
    throw;
}

} // namespace output
