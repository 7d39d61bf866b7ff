/*
 * Copies the window's pixels into a bitmap, encodes that bitmap as PNG and offers both on the
 * clipboard. GDI+ must already be started, since nothing here starts it. Each handle belongs to
 * this code until SetClipboardData accepts it, so the failing paths free what was not handed over.
 * Without a PNG the bitmap is still offered alone.
 */
#include "clipboard.h"

#include <gdiplus.h>
#include <objidl.h>

#include <string_view>
#include <vector>

namespace
{

// The identity of GDI+'s PNG encoder.
bool pngEncoder(CLSID &encoder)
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    // The size exceeds count structures, because the strings they point to lie in the same buffer.
    std::vector<unsigned char> buffer(bytes);
    auto *encoders = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        return false;
    for (UINT k = 0; k < count; ++k) {
        if (std::wstring_view(encoders[k].MimeType) == L"image/png") {
            encoder = encoders[k].Clsid;
            return true;
        }
    }
    return false;
}

// The bitmap as a PNG file in movable global memory, which the clipboard takes; null on failure.
HGLOBAL pngOf(HBITMAP bitmap)
{
    CLSID encoder;
    if (!pngEncoder(encoder))
        return nullptr;
    IStream *stream = nullptr;
    // FALSE keeps the global memory alive when the stream is released, so its handle can be
    // returned.
    if (CreateStreamOnHGlobal(nullptr, FALSE, &stream) != S_OK)
        return nullptr;
    HGLOBAL png = nullptr;
    Gdiplus::Bitmap picture(bitmap, nullptr);
    if (picture.Save(stream, &encoder, nullptr) == Gdiplus::Ok)
        GetHGlobalFromStream(stream, &png);
    stream->Release();
    return png;
}

} // namespace

void copyClientArea(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const HDC windowDc = GetDC(window);
    const HDC copyDc = CreateCompatibleDC(windowDc);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(copyDc, bitmap);
    // The window with its controls, as the screen shows them.
    BitBlt(copyDc, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before GDI+ reads it or the clipboard takes it.
    SelectObject(copyDc, previous);
    DeleteDC(copyDc);
    ReleaseDC(window, windowDc);

    const HGLOBAL png = pngOf(bitmap);
    if (!OpenClipboard(window)) {
        DeleteObject(bitmap);
        if (png)
            GlobalFree(png);
        return;
    }
    // Emptying also makes this window the clipboard's owner, which must come before any data is
    // set.
    EmptyClipboard();
    // The clipboard owns what it was given.
    if (!SetClipboardData(CF_BITMAP, bitmap))
        DeleteObject(bitmap);
    if (png && !SetClipboardData(RegisterClipboardFormatW(L"PNG"), png))
        GlobalFree(png);
    CloseClipboard();
}
