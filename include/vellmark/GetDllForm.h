// The one entry point of the Vellmark library, as a host application sees it.
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(_WIN32)
#  if defined(VELLMARK_BUILDING_LIBRARY)
#    define VELLMARK_EXPORT __declspec(dllexport)
#  else
#    define VELLMARK_EXPORT __declspec(dllimport)
#  endif
#  if defined(_M_IX86) || defined(__i386__)
#    define VELLMARK_CALL __stdcall
#  else
#    define VELLMARK_CALL
#  endif
#else
#  define VELLMARK_EXPORT __attribute__((visibility("default")))
#  define VELLMARK_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Window kinds understood by GetDllForm.
enum TDllFormKind {
    dfkControlList = 0,       // window control list, modal
    dfkFormDesigner = 1,      // form layout designer, MDI child of the host's main window
    dfkGridDesignerModal = 2, // grid column designer, modal
    dfkGridDesigner = 3       // grid column designer, MDI child of the host's main window
};

// Opens one of the library's windows inside the host.
// hostApplication must be the process's QApplication. Texts are null-terminated
// UTF-16; a null pointer is an empty text. Always returns 0.
VELLMARK_EXPORT int32_t VELLMARK_CALL GetDllForm(void* hostApplication, int32_t reserved1, int32_t formKind,
                                                 const char16_t* reserved2, const char16_t* userName,
                                                 const char16_t* connectionString, const char16_t* caption,
                                                 const char16_t* designCode, int32_t reserved3);

// The signature a host resolves at run time.
typedef int32_t(VELLMARK_CALL* TGetDllFormProc)(void*, int32_t, int32_t, const char16_t*, const char16_t*,
                                                const char16_t*, const char16_t*, const char16_t*, int32_t);

#ifdef __cplusplus
}
#endif
