/*
 * Holds the program's one sharing service and carries out the desktop share. The service sits in a
 * single slot, which SetInstance replaces and instance() reads. On the desktop a share runs
 * straight through: the text is joined, a file name is taken from the clock, the picture is framed
 * by Card, both files are written and the text goes to the clipboard. What succeeded picks the
 * message, which is logged and handed to the Notify hook when one is set.
 */
#include "social/RVFacebook.h"

#include <ctime>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Shell.h"

namespace {
// Built on first use with the do-nothing base, and SetInstance puts a service in place of null, so
// instance() can dereference it without a check.
std::unique_ptr<RVFacebook>& ShareSlot() {
    static std::unique_ptr<RVFacebook> slot = std::make_unique<RVFacebook>();
    return slot;
}

// The picture on a card of its own: a border and a band below for the game's colours, so a card
// reads as a card even where the text is pasted apart from it.
engine::Image Card(const std::optional<engine::Image>& shot) {
    // The card comes to 984 by 624: 960 + 2 * 12 across and 540 + 2 * 12 + 60 down. Without a
    // picture the fill colour simply stays.
    const int width = 960, pictureHeight = 540, band = 60, margin = 12;
    engine::Image card(width + 2 * margin, pictureHeight + 2 * margin + band, 0x1b3a5cffu);
    if (shot && !shot->empty()) {
        for (int y = 0; y < pictureHeight; ++y) {
            // Nearest-pixel scaling to 960 by 540, whatever the shot's proportions. Integer
            // division rounds down, so the last column, 959, of a 1920 wide shot reads 1918 and
            // stays inside.
            int sy = y * shot->height / pictureHeight;
            for (int x = 0; x < width; ++x) {
                int sx = x * shot->width / width;
                const std::uint8_t* from = shot->pixel(sx, sy);
                std::uint8_t* to = card.pixel(margin + x, margin + y);
                to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
            }
        }
    }
    for (int y = pictureHeight + 2 * margin; y < card.height; ++y)
        for (int x = 0; x < card.width; ++x) {
            std::uint8_t* p = card.pixel(x, y);
            p[0] = 0xf2, p[1] = 0xa9, p[2] = 0x1e, p[3] = 0xff;
        }
    return card;
}
}  // namespace

RVFacebook& RVFacebook::instance() {
    return *ShareSlot();
}

// The former service is destroyed here, so a reference kept from instance() must not outlive this
// call.
void RVFacebook::SetInstance(std::unique_ptr<RVFacebook> service) {
    ShareSlot() = service ? std::move(service) : std::make_unique<RVFacebook>();
    ShareSlot()->Init();
}

std::function<std::optional<engine::Image>()>& RVFacebookDesktop::Screenshot() {
    static std::function<std::optional<engine::Image>()> hook;
    return hook;
}

std::function<void(const engine::Text&)>& RVFacebookDesktop::Notify() {
    static std::function<void(const engine::Text&)> hook;
    return hook;
}

std::string RVFacebookDesktop::ShareText(const std::string& applicationName, const std::string& title,
                                         const std::string& subtitle, const std::string& description,
                                         const std::string& link) {
    std::string text;
    for (const std::string* part : {&applicationName, &title, &subtitle, &description, &link}) {
        if (part->empty()) continue;
        if (!text.empty()) text += "\n";
        text += *part;
    }
    return text;
}

void RVFacebookDesktop::showShareDialog(const std::string& applicationName, const std::string& title,
                                        const std::string& subtitle, const std::string& description,
                                        const std::string& link) {
    std::string text = ShareText(applicationName, title, subtitle, description, link);
    // Named by the time only: nothing the share says ever reaches a path.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The name takes 21 characters and the closing zero, which fits in 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "share-%Y%m%d-%H%M%S", &local);
    std::filesystem::path dir = engine::Paths::PersistentDataPath() / "shares";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string base = stamp;
    // A second share within the same second gets "-2", the next "-3", so earlier cards are kept.
    for (int n = 2; std::filesystem::exists(dir / (base + ".png")); ++n)
        base = std::string(stamp) + "-" + std::to_string(n);
    std::filesystem::path picture = dir / (base + ".png");
    std::filesystem::path textFile = dir / (base + ".txt");

    std::optional<engine::Image> shot;
    // A hook that is set has the last word: when it returns nothing the card is plain, and the
    // window is not tried.
    if (auto& take = Screenshot()) {
        shot = take();
    } else {
        shot = engine::Shell::TakeScreenshot();
    }
    std::string png = Card(shot).EncodePng();
    // The text file is only tried once the picture is written, and lastPicture_ and lastText_
    // change only when both are.
    bool wrote = !png.empty() && engine::Files::WriteAtomically(picture, png) &&
                 engine::Files::WriteAtomically(textFile, text + "\n");
    bool copied = engine::Shell::SetClipboardText(text);
    engine::Text message;
    if (wrote) {
        lastPicture_ = picture;
        lastText_ = textFile;
        const engine::Text where = engine::Text::Verbatim(picture.string());
        message = copied ? engine::tr("分享图片已保存到 {1}，文字已复制到剪贴板").arg(where)
                         : engine::tr("分享图片已保存到 {1}").arg(where);
    } else {
        message = copied ? engine::tr("分享文字已复制到剪贴板") : engine::tr("无法保存分享");
    }
    engine::Log::Info("[share] " + message.str());
    if (auto& notify = Notify()) notify(message);
}
