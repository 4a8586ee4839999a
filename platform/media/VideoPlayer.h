#pragma once
// A video player's state, without decoding: a source (a clip from engine data
// with its length, or a URL or file path with a set length), preparation that
// ends with the prepared event on a later frame, play by game time, end
// reached after the length (looping or stopping), pause and stop. Main thread.

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {

class VideoClip : public Asset {
public:
    float length = 0;  // seconds
    void Fields(FieldVisitor& v) override { v("length", length); }
};

enum class VideoSource { VideoClip, Url };

class VideoPlayer : public Behaviour {
public:
    VideoSource source = VideoSource::VideoClip;
    Ref<VideoClip> clip;
    std::string url;       // an http(s) address or a file path
    float urlLength = 10;  // how long a URL source plays (nothing is decoded)
    bool playOnAwake = true;
    bool isLooping = false;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, std::string> errorReceived;

    // Starts preparing the current source; prepared (or an error) on the next frame.
    void Prepare();
    // Plays, preparing first when needed.
    void Play();
    void Pause();
    // Stops, rewinds and releases the preparation.
    void Stop();
    bool isPrepared() const { return m_state >= State::Prepared; }
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    double time() const { return m_time; }
    // The source's length in seconds (0 until prepared).
    double length() const { return isPrepared() ? m_length : 0; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing, Paused };
    void FinishPreparing();
    State m_state = State::Idle;
    bool m_playWhenPrepared = false;
    double m_time = 0;
    double m_length = 0;
};

}  // namespace platform
