#pragma once
// Sharing. The base does nothing; the desktop share writes a share card (the picture of the moment
// and the share text) into the data folder's "shares/", puts the text on the clipboard and tells
// the player where it went.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"

class RVFacebook {
public:
    virtual ~RVFacebook() = default;
    virtual void Init() {}
    virtual void showShareDialog(const std::string& /*applicationName*/, const std::string& /*title*/,
                                 const std::string& /*subtitle*/, const std::string& /*description*/,
                                 const std::string& /*link*/) {}
    virtual bool isAvailable() { return true; }

    static RVFacebook& instance();
    static void SetInstance(std::unique_ptr<RVFacebook> service);
};

class RVFacebookDesktop : public RVFacebook {
public:
    void showShareDialog(const std::string& applicationName, const std::string& title,
                         const std::string& subtitle, const std::string& description,
                         const std::string& link) override;

    // The picture of the moment; unset, the window's (none gives a plain card).
    static std::function<std::optional<engine::Image>()>& Screenshot();
    // Tells the player something (the program's notification); unset only logs.
    static std::function<void(const engine::Text&)>& Notify();
    // The files of the last share.
    const std::filesystem::path& lastPicture() const { return lastPicture_; }
    const std::filesystem::path& lastText() const { return lastText_; }

    static std::string ShareText(const std::string& applicationName, const std::string& title,
                                 const std::string& subtitle, const std::string& description,
                                 const std::string& link);

private:
    std::filesystem::path lastPicture_, lastText_;
};
