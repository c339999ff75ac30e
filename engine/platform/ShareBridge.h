#pragma once
// The engine's bridge to the Android classes the share sheet needs: an intent with its action,
// extras and type, a parsed URI, the chooser, and starting an activity. Desktop builds implement
// it with a stand-in (the text to the clipboard, the image to a file).
//
// Android 7 and later refuse to let a file:// URI leave the application. The Android form of
// ParseUri therefore turns a file:// URI naming a file in the application's own data folder into a
// content:// URI of the application's file provider, and StartActivity grants the receiving app
// read access to it; the game keeps building the intent the plain way.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A parsed URI (android.net.Uri).
struct Uri {
    std::string text;
};

/// An intent (android.content.Intent), as the share builds it.
class Intent {
public:
    static constexpr std::string_view ACTION_SEND = "android.intent.action.SEND";
    static constexpr std::string_view EXTRA_STREAM = "android.intent.extra.STREAM";
    static constexpr std::string_view EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr std::string_view EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr std::string_view EXTRA_INTENT = "android.intent.extra.INTENT";
    static constexpr std::string_view EXTRA_TITLE = "android.intent.extra.TITLE";
    static constexpr std::string_view ACTION_CHOOSER = "android.intent.action.CHOOSER";

    void setAction(std::string_view action) { action_ = action; }
    void putExtra(std::string_view key, std::string_view value) { texts_[std::string(key)] = value; }
    void putExtra(std::string_view key, const Uri& uri) { uris_[std::string(key)] = uri; }
    void setType(std::string_view type) { type_ = type; }

    const std::string& Action() const { return action_; }
    const std::string& Type() const { return type_; }
    /// The text extra under `key`, or empty.
    std::string Text(std::string_view key) const;
    /// The URI extra under `key`, or empty.
    Uri UriExtra(std::string_view key) const;
    /// The intent a chooser wraps, or null.
    const Intent* Target() const { return target_.get(); }

    /// `Intent.createChooser(target, title)`.
    static Intent createChooser(const Intent& target, std::string_view title);

private:
    std::string action_, type_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, Uri, std::less<>> uris_;
    std::shared_ptr<const Intent> target_;
};

/// The platform side of the share.
class ShareBridge {
public:
    virtual ~ShareBridge() = default;
    /// True inside the engine's editor, where nothing is sent.
    virtual bool InEditor() const { return false; }
    /// `android.net.Uri.parse(text)` (on Android: a content URI for the application's own files).
    virtual Uri ParseUri(std::string_view text) { return Uri{std::string(text)}; }
    /// The engine's current activity starts `intent`.
    virtual void StartActivity(const Intent& intent) = 0;
    /// Writes the frame on the screen as a PNG to `file` (called at the end of a frame, after drawing).
    /// False with `error` set when there is no screen or the file cannot be written.
    virtual bool CaptureScreen(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace engine
