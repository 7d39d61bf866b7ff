#pragma once

#include <cstdint>

// Which key events press a focused button. Space, Return and the keypad's Enter press it as they
// go down, and a held key presses it once. Window systems repeat a held key either as presses
// marked as repeats or, as X11 does, as pairs of a release and a press with one time stamp, which
// Qt leaves unmarked when the press has not yet arrived as it reads the release.
namespace wave
{

enum class ButtonKey { Space, Return, Enter, Other };

enum class KeyResponse {
    PassOn, // not a button key: the control handles it as it would anyway
    Press,  // the button is pressed
    Ignore, // a repeat of a held button key, or a button key let go
};

// Follows the key events of one control, in order. A time stamp of 0 is taken as unknown.
class ButtonKeyRule
{
public:
    KeyResponse press(ButtonKey key, bool autoRepeat, std::uint64_t time)
    {
        if (key == ButtonKey::Other)
            return KeyResponse::PassOn;
        const bool repeatedAfterRelease = key == released_ && time != 0 && time == releasedAt_;
        return autoRepeat || repeatedAfterRelease ? KeyResponse::Ignore : KeyResponse::Press;
    }

    KeyResponse release(ButtonKey key, std::uint64_t time)
    {
        if (key == ButtonKey::Other)
            return KeyResponse::PassOn;
        released_ = key;
        releasedAt_ = time;
        return KeyResponse::Ignore;
    }

private:
    ButtonKey released_ = ButtonKey::Other;
    std::uint64_t releasedAt_ = 0;
};

} // namespace wave
