#include "core/failure.h"

#include "engine/basics/outofmemory.h"

#include <new>

std::string failureMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const curlicue::OutOfMemory &error) {
        return error.what(); // names what needed the memory
    } catch (const std::bad_alloc &) {
        return "out of memory";
    } catch (const std::exception &error) {
        return error.what();
    }
}
