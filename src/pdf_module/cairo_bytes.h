#pragma once

#include <cairo.h>

#include <string>

namespace sumcraft {

// The write function of a cairo surface made "for stream": the surface's bytes are appended to
// the std::string given as its closure, so that a document is built in memory.
inline cairo_status_t appendCairoBytes(void* closure, const unsigned char* data,
                                       unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace sumcraft
