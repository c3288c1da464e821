#pragma once

#include "Depends/Extension/SingleTon.h"

// The router behind the common button bar. ExtensionScene hands it the tag of every released bar button that a
// scene does not handle itself, after copying the scene's next-step value into m_nNextStep:
//   6 Back: the back sound, then pop the running scene;
//   7 Next: stop the looping and frying sounds, the next sound, drop the textures nothing uses any more, then by
//     m_nNextStep 0 -> the pizza-kind scene, 1 -> the box scene (both replacing through the white fade),
//     2 -> push the sharing scene (white fade), any other value no switch;
//   14 Home: asks whether to start over; yes forgets the played effects, stops the looping effect, pops to the
//     root scene and replaces it by the home scene.
// Other tags do nothing. Main thread only.
class GameUIEvent : public SingleTon<GameUIEvent> {
public:
    static constexpr int kTagBack = 6;
    static constexpr int kTagNext = 7;
    static constexpr int kTagHome = 14;

    virtual void onButtonCallback(int tag);

    int m_nNextStep = 0;

private:
    void _next();
    void _askStartOver();
};
