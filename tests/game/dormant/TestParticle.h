#pragma once

// A small endless particle list for the asset roots of the tests; its texture is "particle/star.png".
constexpr const char* kTestParticle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>-1</real><key>maxParticles</key><integer>5</integer>
<key>particleLifespan</key><real>0.5</real><key>startParticleSize</key><integer>8</integer>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";
