/*
 * Saves the client area of a window as a PNG file. saveClientArea copies the window's pixels with
 * BitBlt into a 24-bit DIB section held by CCapturedBitmap. It then hands that bitmap to CEncoder,
 * which starts GDI+, finds the PNG encoder and writes the file. Both helpers own their handles and
 * release them in their destructors. captured is declared before encoder, so the GDI+ image is
 * disposed and GDI+ shut down before the bitmap it was made from is deleted.
 */
#include "CScreenshot.hpp"

#include "FileCause.hpp"

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <vector>

namespace
{
namespace Gp = ::Gdiplus;
namespace Flat = ::Gdiplus::DllExports;

// A 24-bit top-down DIB section: a PNG of the window has no use for an alpha channel.
class CCapturedBitmap
{
public:
    // m_memory is a memory DC compatible with the window's DC. The bitmap is selected into it only
    // when both creations succeed, and that selection is what isReady reports.
    CCapturedBitmap(HDC screen, int width, int height) : m_memory(CreateCompatibleDC(screen))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height stores the rows top-down, in the same order as the screen.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (m_memory != nullptr && m_bitmap != nullptr)
            m_previous = SelectObject(m_memory, m_bitmap);
    }

    // The old object is put back before the bitmap is deleted, because GDI does not delete a
    // bitmap that is still selected into a device context.
    ~CCapturedBitmap()
    {
        if (m_previous != nullptr)
            SelectObject(m_memory, m_previous);
        if (m_bitmap != nullptr)
            DeleteObject(m_bitmap);
        if (m_memory != nullptr)
            DeleteDC(m_memory);
    }

    CCapturedBitmap(const CCapturedBitmap&) = delete;
    CCapturedBitmap& operator=(const CCapturedBitmap&) = delete;

    bool isReady() const { return m_previous != nullptr; }
    HDC dc() const { return m_memory; }
    // GDI+ copies the pixels from a bitmap that no device context holds; this object still deletes it.
    HBITMAP deselect()
    {
        SelectObject(m_memory, m_previous);
        // Clearing m_previous keeps the destructor from selecting the old object a second time,
        // and makes isReady false.
        m_previous = nullptr;
        return m_bitmap;
    }

private:
    HDC m_memory;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// GDI+ for the encoding only, with the bitmap it made disposed before it stops.
class CEncoder
{
public:
    CEncoder()
    {
        Gp::GdiplusStartupInput input;
        // A failed start is only recorded here; the destructor calls GdiplusShutdown only when the
        // start succeeded.
        m_started = Gp::GdiplusStartup(&m_token, &input, nullptr) == Gp::Ok;
    }

    ~CEncoder()
    {
        // The image is disposed before GdiplusShutdown, because GDI+ objects cannot be freed once
        // GDI+ has stopped.
        if (m_picture != nullptr)
            Flat::GdipDisposeImage(m_picture);
        if (m_started)
            Gp::GdiplusShutdown(m_token);
    }

    CEncoder(const CEncoder&) = delete;
    CEncoder& operator=(const CEncoder&) = delete;

    bool isStarted() const { return m_started; }

    // The installed encoder whose MIME type is image/png.
    bool findPngEncoder(CLSID& encoder) const
    {
        UINT count = 0;
        UINT size = 0;
        // count is the number of encoders and size is the total bytes for their records and
        // strings. A size smaller than the records alone is refused.
        if (Flat::GdipGetImageEncodersSize(&count, &size) != Gp::Ok || count == 0 ||
            size < count * sizeof(Gp::ImageCodecInfo))
            return false;
        // The records come first and the texts they point to after them, all in the one buffer.
        std::vector<Gp::ImageCodecInfo> codecs((size + sizeof(Gp::ImageCodecInfo) - 1) /
                                               sizeof(Gp::ImageCodecInfo));
        // The vector is sized in whole records, rounded up, so it holds at least size bytes with
        // the alignment ImageCodecInfo needs.
        if (Flat::GdipGetImageEncoders(count, size, codecs.data()) != Gp::Ok)
            return false;
        for (UINT index = 0; index < count; ++index)
        {
            if (codecs[index].MimeType != nullptr && std::wcscmp(codecs[index].MimeType, L"image/png") == 0)
            {
                encoder = codecs[index].Clsid;
                return true;
            }
        }
        return false;
    }

    bool save(HBITMAP bitmap, const std::vector<wchar_t>& path, const CLSID& encoder)
    {
        // The GDI+ bitmap is kept in m_picture so the destructor disposes it, whether or not
        // saving succeeds.
        if (Flat::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &m_picture) != Gp::Ok || m_picture == nullptr)
            return false;
        return Flat::GdipSaveImageToFile(m_picture, path.data(), &encoder, nullptr) == Gp::Ok;
    }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
    Gp::GpBitmap* m_picture = nullptr;
};

// Converts with the system ANSI code page, terminator included, so "a.png" needs 6 wide
// characters. An empty result comes from an empty text or a failed conversion and tells the caller
// the path cannot be used.
std::vector<wchar_t> toWide(const std::string& text)
{
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(needed > 0 ? needed : 0));
    if (needed <= 1 || MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), needed) != needed)
        wide.clear();
    return wide;
}
} // namespace

bool CScreenshot::saveClientArea(HWND window, const std::string& path, std::string& error)
{
    RECT client = {};
    // GetClientRect sets left and top to 0, so right and bottom are the width and height.
    if (window == nullptr || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
    {
        error = "the window to capture has no client area";
        return false;
    }
    const std::vector<wchar_t> widePath = toWide(path);
    if (widePath.empty())
    {
        error = "cannot use '" + path + "' as a file name";
        return false;
    }

    // Children are not clipped away: the editor is a child of the captured window.
    HDC screen = GetDCEx(window, nullptr, DCX_CACHE);
    // DCX_CACHE takes a common DC from the cache, which must be given back. That happens right
    // after the copy.
    if (screen == nullptr)
    {
        error = "cannot get the window's device context";
        return false;
    }
    CCapturedBitmap captured(screen, client.right, client.bottom);
    const bool copied =
        captured.isReady() && BitBlt(captured.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    // The DC is released before the result is checked, so every path returns it.
    ReleaseDC(window, screen);
    if (!copied)
    {
        error = "cannot copy the window's client area into a bitmap";
        return false;
    }
    // GDI may batch its drawing; flushing makes sure the copied pixels are in the DIB before GDI+
    // reads them.
    GdiFlush();

    CEncoder encoder;
    CLSID pngEncoder = {};
    if (!encoder.isStarted() || !encoder.findPngEncoder(pngEncoder))
    {
        error = "GDI+ offers no PNG encoder";
        return false;
    }
    // deselect runs only here, after the copy, so GDI+ receives a bitmap that no DC holds.
    if (!encoder.save(captured.deselect(), widePath, pngEncoder))
    {
        // The cause is appended only when fileCause returns one.
        const std::string cause = fileCause(path, true);
        error = "cannot write '" + path + "'" + (cause.empty() ? "" : ": " + cause);
        return false;
    }
    return true;
}
