/*
 * Builds the small windows beside the main one and the helpers that open links. The about box
 * draws its own picture and opens the program's site or a mail link through OpenLink. The wait box
 * implements BuildProgress: Begin notes the start time and each report goes through ShowWhenDue,
 * which shows the box after ShowDelayMs and then repaints it at most once per RepaintIntervalMs.
 * End records whether the run outlasted the delay, so the next Begin shows the box at once.
 * OpenLink shows an error box when the shell cannot open a link, and MailLink percent-escapes both
 * parts of a mail link.
 */
#include "app/smallforms.h"

#include "app/links.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// The about box's picture: a measured room drawn on the ribbon's colours.
vx::Picture AboutPicture(int width, int height) {
  vx::Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  const auto mix = [](int from, int to, double t) { return static_cast<std::uint32_t>(from + (to - from) * t); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A gradient weighted 0.7 across and 0.3 down: at x = 220 of 440 and y = 0, t = 0.35. The
      // min keeps t at most 1.
      const double t = std::min(1.0, (0.7 * x / width + 0.3 * y / height));
      // Alpha is always opaque, and each colour channel moves linearly from its first value to its
      // second as t goes from 0 to 1. The mix truncates toward zero.
      picture.Pixels[static_cast<std::size_t>(y) * width + x] =
          0xFF000000u | mix(0x26, 0x1F, t) << 16 | mix(0x26, 0x5F, t) << 8 | mix(0x26, 0xA8, t);
    }
  }
  // Right and bottom are exclusive, and the rectangle is clipped to the picture, so marks near an
  // edge cannot write outside Pixels.
  const auto fill = [&](int left, int top, int right, int bottom, std::uint32_t color) {
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(width, right); ++x)
        picture.Pixels[static_cast<std::size_t>(y) * width + x] = color;
  };
  // An L-shaped room with its corners marked.
  const int corners[][2] = {{120, 40}, {320, 40}, {320, 150}, {240, 150}, {240, 218}, {120, 218}};
  const std::uint32_t outline = 0xFFFB6363;
  for (int i = 0; i < 6; ++i) {
    const int* a = corners[i];
    const int* b = corners[(i + 1) % 6];
    // Every side here is horizontal or vertical, so widening the span by 1 before and 2 after
    // draws a line three pixels thick, centred on the side.
    fill(std::min(a[0], b[0]) - 1, std::min(a[1], b[1]) - 1, std::max(a[0], b[0]) + 2, std::max(a[1], b[1]) + 2, outline);
  }
  for (const auto& c : corners) {
    // A white 9×9 square with a dark 7×7 square inside leaves a one-pixel white ring round each
    // corner.
    fill(c[0] - 4, c[1] - 4, c[0] + 5, c[1] + 5, 0xFFFFFFFF);
    fill(c[0] - 3, c[1] - 3, c[0] + 4, c[1] + 4, 0xFF262626);
  }
  return picture;
}

}  // namespace

TfmAbout::TfmAbout(vx::Services& services, std::string aboutText, std::string colorScheme)
    : vx::Form("fmAbout", "", 440, 389), ColorScheme(std::move(colorScheme)), services_(services),
      aboutText_(std::move(aboutText)) {
  SetServices(&services);
  Picture.Width = 440;
  Picture.Height = 258;
  // The picture is drawn at the size just set, so the bitmap matches the control.
  Picture.SetPicture(AboutPicture(Picture.Width, Picture.Height));
  Label4.Link = true;
  Label2.Link = true;
  cxButton1.Default = true;
  Add({&Picture, &Label1, &Label3, &Label4, &Label5, &Label2, &cxButton1});
  OnShow = [this] { FormShow(); };
  Label2.OnClick = [this] { Label2Click(); };
  Label4.OnClick = [this] { Label4Click(); };
  cxButton1.OnClick = [this] { cxButton1Click(); };
}

void TfmAbout::FormShow() { SetCaption(aboutText_ + " 1.22"); }

void TfmAbout::Label2Click() { OpenLink(services_, kProgramSite, nullptr, nullptr); }

void TfmAbout::Label4Click() {
  OpenLink(services_, MailLink(kDeveloperMail, "Программа Velarix"), nullptr, nullptr);
}

void TfmAbout::cxButton1Click() { SetModalResult(vx::kIdOk); }

TfmProgressBar::TfmProgressBar(vx::Services& services) : vx::Form("fmProgressBar", "Подождите", 392, 88) {
  SetServices(&services);
  NoBorderIcons = true;
  Add({&cxLComment, &cxPB});
}

void TfmProgressBar::Begin(int total) {
  cxPB.SetMax(total);
  cxPB.SetPosition(0);
  shown_ = false;
  // lastOutlasted_ is left as the previous End set it, which lets a repeat of long work show the
  // box without waiting.
  begun_ = Clock->Milliseconds();
  // Work may report little until its end; after work that outlasted the
  // delay, as the next build of the same room likely does, the box shows
  // at once.
  if (ShowDelayMs <= 0 || lastOutlasted_) ShowWhenDue();
}

void TfmProgressBar::Step() {
  cxPB.SetPosition(cxPB.Position() + 1);
  ShowWhenDue();
}

void TfmProgressBar::Steps(int count) {
  if (count <= 0) return;
  cxPB.SetPosition(cxPB.Position() + count);
  ShowWhenDue();
}

void TfmProgressBar::Alive() { ShowWhenDue(); }

void TfmProgressBar::SetTotal(int total) { cxPB.SetMax(total); }

void TfmProgressBar::ShowWhenDue() {
  const std::int64_t now = Clock->Milliseconds();
  if (!shown_) {
    // With ShowDelayMs 250, a step at 100 ms returns here and a step at 260 ms shows the box.
    if (now - begun_ < ShowDelayMs && !lastOutlasted_) return;
    shown_ = true;
    Show();
  } else if (now - lastPaint_ < RepaintIntervalMs) {
    return;
  }
  RepaintNow();
}

void TfmProgressBar::RepaintNow() {
  Repaint();
  lastPaint_ = Clock->Milliseconds();
}

void TfmProgressBar::End() {
  // With ShowDelayMs 0 this stays false, since Begin shows the box at once anyway.
  lastOutlasted_ = ShowDelayMs > 0 && Clock->Milliseconds() - begun_ >= ShowDelayMs;
  // A box never shown has nothing to hide.
  if (!std::exchange(shown_, false)) return;
  Close();
}

TfmOptionProiz::TfmOptionProiz(vx::Services& services)
    : vx::Form("fmOptionProiz", "Дополнительная информация для печатной формы", 440, 293) {
  SetServices(&services);
  GBCaption.Stretch = 1;
  MOptionInfa.Stretch = 1;
  GBCaption.Add({&MOptionInfa});
  pnButtons.Add({&BBOk, &BitBtn1});
  Add({&GBCaption, &pnButtons});
  BBOk.OnClick = [this] { SetModalResult(vx::kIdOk); };
  BitBtn1.OnClick = [this] { SetModalResult(vx::kIdCancel); };
}

namespace {

// Every byte but the unreserved ones as %XX, so a text from a language file
// cannot add headers, recipients or a body to the mail.
std::string PercentEscaped(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Each byte of a multi-byte UTF-8 character is escaped on its own, so the character becomes
    // several %XX groups.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      // High nibble first: a space, byte 0x20, becomes "%20".
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

}  // namespace

bool OpenLink(vx::Services& services, const std::string& link, const CMessageTextArray* texts,
              const CMessageTextArray* captions) {
  if (services.ShellOpen(link)) return true;
  constexpr int kMessageLinkNotOpened = 167;
  // With null captions the caption is the literal text. Either way, the result is false once the
  // user has been told.
  const std::string caption = captions ? GetMessageText(captions, kCaptionError) : "Ошибка";
  services.MessageBox(FormatTemplate(MessageText(texts, kMessageLinkNotOpened), {link}), caption,
                      vx::kMbOk | vx::kMbIconStop);
  return false;
}

std::string MailLink(const std::string& address, const std::string& subject) {
  // The address keeps its "@", the one character of it a mail link needs.
  std::string escaped;
  // Splits the address at each '@' and escapes each piece. For "a@b": "a", then "@b", and the loop
  // ends at 4. A trailing '@' still yields an empty last piece, so the '@' is kept.
  for (std::size_t at = 0, next = 0; at <= address.size(); at = next + 1) {
    next = std::min(address.find('@', at), address.size());
    if (at > 0) escaped += '@';
    escaped += PercentEscaped(std::string_view(address).substr(at, next - at));
  }
  // The subject is escaped so that its "?" or "&" cannot start another field of the link.
  return "mailto:" + escaped + "?Subject=" + PercentEscaped(subject);
}
