#pragma once

// Which keys press a focused button. Space, Return and the keypad's Enter all do. A held key
// repeats; the repeats are ignored, so holding a key down presses the button once.
namespace keyrules
{

enum class Key { Space, Return, Enter, Other };

enum class Response {
    PassOn, // not a button key: the control handles it as it would anyway
    Press,  // the button goes down as the key goes down and is clicked as it comes up
    Ignore, // a repeat of a held button key
};

constexpr Response buttonResponse(Key key, bool autoRepeat)
{
    if (key == Key::Other)
        return Response::PassOn;
    return autoRepeat ? Response::Ignore : Response::Press;
}

} // namespace keyrules
