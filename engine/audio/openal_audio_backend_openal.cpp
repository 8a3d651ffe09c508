// OpenAL device, clip buffers and the pool of device sources.
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/audio/openal_audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

// OpenAL Soft reads its driver choice once per process, so a failed default device cannot be retried on
// the null output in this process. The default device is therefore tried first in a child process.
bool DefaultDeviceOpensInChild() {
    // The child holds the write end of a pipe until it exits, so the parent sleeps in poll until then.
    int pipeFds[2];
    // Close-on-exec keeps a program started by another thread from inheriting the write end, which
    // would hold the pipe open after the child is gone.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        // Whatever the probe prints goes to /dev/null instead of the program's own output.
        int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDERR_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        // The parent learns the result from the exit status alone. Leaving through _exit skips the
        // exit handlers and unflushed stdio buffers that fork copied from the parent.
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device) alcCloseDevice(device);
        ::_exit(device ? 0 : 1);
    }
    ::close(pipeFds[1]);
    // Nothing is ever written to the pipe. Poll wakes on the hang-up when the child's end closes,
    // which is reported even though only POLLIN is asked for.
    pollfd done{pipeFds[0], POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&done, 1, 3000);
    } while (ready < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    int status = 0;
    // 0 means the 3000 ms ran out, for instance on a driver that hangs, and a negative value that
    // poll failed. The child is killed and then reaped, so no zombie is left.
    if (ready <= 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }
    if (::waitpid(pid, &status, 0) != pid) return false;
    // A child that crashed while opening the device did not exit normally, so it counts as no
    // device.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Owns the OpenAL objects. A source is either in voices or in freeSources, and sources lists both
// kinds so that the destructor can delete them together.
struct OpenALAudioBackend::Impl {
    struct Buffer {
        // Weak, so the cache does not keep a clip alive; BufferFor drops the entry once the clip
        // has expired.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    struct Voice {
        ALuint source = 0;
        AudioClipPtr clip;  // keeps the buffer's clip alive while it is attached
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool nullOutput = false;
    std::vector<ALuint> sources;
    std::vector<ALuint> freeSources;
    std::map<const AudioClip*, Buffer> buffers;
    std::map<VoiceId, Voice> voices;
    VoiceId next = 0;

    // Calls go to the current context; another backend may have made its own current.
    void Use() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The order follows OpenAL's rules: a buffer cannot be deleted while a source uses it, a
    // context should not be current when destroyed, and a device closes only after its contexts
    // are gone. It also runs on a half-built Impl when Open fails, hence the null checks.
    ~Impl() {
        Use();
        for (auto& [id, v] : voices) alSourceStop(v.source);
        for (ALuint s : sources) alSourcei(s, AL_BUFFER, 0);
        if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.id);
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALuint BufferFor(const AudioClipPtr& clip) {
        // Buffers of clips nobody holds any more can go: no voice references them.
        for (auto it = buffers.begin(); it != buffers.end();) {
            // This sweep must come before the lookup below. The map is keyed by address, and a new
            // clip may be allocated where a dead one was; it would then get the dead clip's sound.
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.id;
        // Clears any error left by earlier calls, so that the check below sees only the result of
        // alGenBuffers.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        std::vector<int16_t> pcm = clip->ToInt16();
        ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: 1000 samples are passed as 2000.
        alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    // Reuses the source freed last, and creates a new one only when none is free. Returns 0 at the
    // kMaxSources limit or when the driver refuses another.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (sources.size() >= kMaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        sources.push_back(s);
        return s;
    }

    static void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, p.gain);
        // Some drivers refuse a pitch of exactly 0.
        alSourcef(source, AL_PITCH, p.pitch > 1e-4f ? p.pitch : 1e-4f);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenOrSilent() {
    std::string note;
    auto device = Open(note);
    if (!note.empty()) {
        if (device)
            Debug::LogFormat("Audio: {}", note);
        else
            Debug::LogWarningFormat("Audio: {}; running silent", note);
    }
    return device;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& note) {
    note.clear();
    auto impl = std::make_unique<Impl>();
    // A driver choice already in the environment is respected and skips the probe. Otherwise the
    // variable must be set before the first OpenAL call in this process, because the library reads
    // it once.
    if (!std::getenv("ALSOFT_DRIVERS") && !DefaultDeviceOpensInChild()) {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        impl->nullOutput = true;
        note = "no sound device; OpenAL plays to its null output";
    }
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        note = "no audio device could be opened";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    // Returning here destroys impl, whose destructor frees the context, if there is one, and
    // closes the device.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        note = "the audio device gave no context";
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() = default;

std::string OpenALAudioBackend::Name() const {
    return _impl->nullOutput ? "OpenAL (null output)" : "OpenAL";
}

// Returns 0 when nothing was started: no clip, an empty clip, no buffer or no source. The buffer
// comes first, so a failed upload does not take a source out of the pool.
VoiceId OpenALAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params, double offset) {
    if (!clip || clip->Samples() == 0) return 0;
    _impl->Use();
    ALuint buffer = _impl->BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = _impl->TakeSource();
    if (!source) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Impl::Apply(source, params);
    // The offset is set between attaching the buffer and playing: it refers to the attached buffer
    // and takes effect when play begins.
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(source);
    // Counting starts at 1, which leaves 0 free to mean failure. The voice keeps its source until
    // Stop, even after the sound has played out.
    VoiceId id = ++_impl->next;
    _impl->voices[id] = Impl::Voice{source, clip};
    return id;
}

// An id that is unknown or already stopped is ignored, here and in SetPaused and Stop.
void OpenALAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    _impl->Use();
    auto it = _impl->voices.find(voice);
    if (it != _impl->voices.end()) Impl::Apply(it->second.source, params);
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused) {
    _impl->Use();
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    if (paused)
        alSourcePause(it->second.source);
    else
        alSourcePlay(it->second.source);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    _impl->Use();
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    ALuint source = it->second.source;
    // A source must be stopped before its buffer can be changed. Detaching it lets BufferFor
    // delete the buffer later, since OpenAL refuses to delete one that is still attached.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    _impl->freeSources.push_back(source);
    _impl->voices.erase(it);
}

size_t OpenALAudioBackend::SourceCount() const {
    return _impl->sources.size();
}
size_t OpenALAudioBackend::FreeSourceCount() const {
    return _impl->freeSources.size();
}
size_t OpenALAudioBackend::BufferCount() const {
    return _impl->buffers.size();
}
bool OpenALAudioBackend::IsNullOutput() const {
    return _impl->nullOutput;
}

}  // namespace engine::audio
