#pragma once

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace veldar {

/// libjpeg's error handling for our codecs. libjpeg reports an error through a callback that
/// must not return: this one keeps the message and jumps back to the function that called
/// setjmp(jump), whose frame must hold nothing with a destructor. Warnings stay quiet.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    /// Sets up `base` and returns it for the codec's `err` field.
    jpeg_error_mgr* install()
    {
        message[0] = '\0';
        jpeg_std_error(&base);
        base.error_exit = [](j_common_ptr cinfo) {
            auto* self = reinterpret_cast<JpegErrorManager*>(cinfo->err);
            (*cinfo->err->format_message)(cinfo, self->message);
            longjmp(self->jump, 1);
        };
        base.output_message = [](j_common_ptr) {};
        return &base;
    }
};

} // namespace veldar
