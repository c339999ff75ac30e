#include "platform/web/WebShare.h"

#include <emscripten/emscripten.h>

#include <string_view>

#include "engine/core/Log.h"

// The bodies are JavaScript; Module.vx.share and .download are page.pre.js's.
// clang-format off
EM_JS(int, vx_share, (const char* text, const char* title, const char* file), {
    return Module.vx && Module.vx.share ? Module.vx.share(UTF8ToString(text), UTF8ToString(title), UTF8ToString(file)) : 0;
});
EM_JS(int, vx_download, (const char* file), {
    return Module.vx && Module.vx.download ? Module.vx.download(UTF8ToString(file)) : 0;
});
// clang-format on

namespace web {

void WebShare::StartActivity(const engine::Intent& intent) {
    const engine::Intent& share = intent.Target() ? *intent.Target() : intent;
    const std::string text = share.Text(engine::Intent::EXTRA_TEXT);
    std::string file = share.UriExtra(engine::Intent::EXTRA_STREAM).text;
    if (std::string_view(file).substr(0, 7) == "file://") file.erase(0, 7);
    const std::string title = share.Text(engine::Intent::EXTRA_SUBJECT);
    if (vx_share(text.c_str(), title.c_str(), file.c_str())) {
        log_.Write("Share: the browser's share sheet with \"" + text + "\" and " + file);
        return;
    }
    // No share sheet for these: the text on the clipboard, the picture as a download.
    fallback_.StartActivity(intent);
    if (vx_download(file.c_str()))
        log_.Write("Share: " + file + " downloaded");
    else
        log_.Write("Share: no picture to download (" + file + " was not written)");
}

}  // namespace web
