/*
 * Runs a playback state machine on game time. A request to play before preparation is only
 * remembered; Update finishes the preparation on a later call, then advances the clock until the
 * length is reached. Events are raised after the state is set, so a handler sees the new state and
 * may change it again.
 */
#include "platform/media/VideoPlayer.h"

#include <filesystem>

#include "platform/core/Time.h"

namespace platform {

void VideoPlayer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("source", source);
    v("clip", clip);
    v("url", url);
    v("urlLength", urlLength);
    v("playOnAwake", playOnAwake);
    v("isLooping", isLooping);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
    if (m_state != State::Idle) return;
    m_state = State::Preparing;
}

void VideoPlayer::Play() {
    if (m_state == State::Playing) return;
    if (m_state == State::Prepared || m_state == State::Paused) {
        m_state = State::Playing;
        started.Invoke(this);
        return;
    }
    m_playWhenPrepared = true;
    Prepare();
}

void VideoPlayer::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void VideoPlayer::Stop() {
    m_state = State::Idle;
    m_playWhenPrepared = false;
    m_time = 0;
}

void VideoPlayer::FinishPreparing() {
    std::string problem;
    if (source == VideoSource::VideoClip) {
        VideoClip* c = clip.Lock();
        if (!c)
            problem = "No video clip set.";
        else
            m_length = c->length;
    } else {
        // Searching backwards from position 0 can match only at the start, so these are prefix
        // tests; web addresses are not checked further.
        const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        std::error_code ec;
        if (url.empty())
            problem = "No URL set.";
        else if (!web && !std::filesystem::is_regular_file(url, ec))
            problem = "Cannot read file.";
        else
            m_length = urlLength;
    }
    if (!problem.empty()) {
        m_state = State::Idle;
        m_playWhenPrepared = false;
        errorReceived.Invoke(this, problem);
        return;
    }
    m_state = State::Prepared;
    m_time = 0;
    prepareCompleted.Invoke(this);
    // The handlers above may have called Play or Stop, so the state is tested again before the
    // remembered start is carried out.
    if (m_playWhenPrepared && m_state == State::Prepared) {
        m_playWhenPrepared = false;
        Play();
    }
}

void VideoPlayer::Update() {
    if (m_state == State::Preparing) {
        FinishPreparing();
        return;
    }
    if (m_state != State::Playing) return;
    m_time += Time::deltaTime();
    // With length 10, a step from 9.99 to 10.01 ends the play; a loop restarts at 0, not 0.01.
    if (m_time < m_length) return;
    if (isLooping) {
        m_time = 0;
    } else {
        m_time = m_length;
        m_state = State::Prepared;
    }
    loopPointReached.Invoke(this);
}

}  // namespace platform
