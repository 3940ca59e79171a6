/*
 * Stands in for the audio backend in tests: it keeps each loaded sound as a buffer in memory,
 * keyed by the id adopt() hands out, and records every open, play and stop. Loading works only
 * between open() and close(), and close() drops every buffer. Tests steer it with openFails,
 * refused, resources and finish(), and check the results through played, buffer() and bufferOf().
 */
#include "platform/fake/FakeAudio.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qor::platform {

bool FakeAudio::open() {
    // Each attempt is counted, including one that openFails makes fail.
    ++opens;
    if (openFails) return false;
    open_ = true;
    return true;
}

void FakeAudio::close() {
    // Ids handed out before this are unknown afterwards, so play or stop on them does nothing.
    buffers_.clear();
    open_ = false;
}

int FakeAudio::adopt(std::string source) {
    const int id = next_++;
    buffers_[id].source = std::move(source);
    return id;
}

namespace {

// Empty, or the first bytes of a WAV file.
bool readsAsWav(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    // An empty file passes; otherwise it needs 12 bytes, starting with "RIFF" and ending with
    // "WAVE".
    return head.isEmpty() || (head.size() == 12 && head.startsWith("RIFF") && head.endsWith("WAVE"));
}

}  // namespace

int FakeAudio::loadFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!open_ || !QFileInfo(file).isFile() || !readsAsWav(file)) return 0;
    // Matched on the exact path text, so an existing WAV file can still be turned down.
    if (std::find(refused.begin(), refused.end(), path) != refused.end()) return 0;
    return adopt(path);
}

int FakeAudio::loadResource(const std::string& name) {
    if (!open_ || std::find(resources.begin(), resources.end(), name) == resources.end()) return 0;
    // The prefix keeps a resource's source apart from a file path of the same name in bufferOf().
    return adopt("resource:" + name);
}

void FakeAudio::release(int buffer) { buffers_.erase(buffer); }

void FakeAudio::play(int buffer, bool looping) {
    const auto it = buffers_.find(buffer);
    if (it == buffers_.end()) return;
    it->second.playing = true;
    it->second.looping = looping;
    // Playing a buffer already playing still counts and appends to played again.
    ++it->second.plays;
    played.push_back(it->second.source);
}

void FakeAudio::stop(int buffer) {
    const auto it = buffers_.find(buffer);
    if (it == buffers_.end()) return;
    it->second.playing = false;
    ++it->second.stops;
}

bool FakeAudio::isPlaying(int buffer) {
    const auto it = buffers_.find(buffer);
    return it != buffers_.end() && it->second.playing;
}

void FakeAudio::setAttenuation(int buffer, int hundredthsOfDb) {
    const auto it = buffers_.find(buffer);
    if (it != buffers_.end()) it->second.attenuation = hundredthsOfDb;
}

void FakeAudio::finish(int buffer) {
    const auto it = buffers_.find(buffer);
    // Acts as the sound reaching its end; a looping buffer keeps playing.
    if (it != buffers_.end() && !it->second.looping) it->second.playing = false;
}

const FakeAudio::Buffer* FakeAudio::buffer(int id) const {
    const auto it = buffers_.find(id);
    return it == buffers_.end() ? nullptr : &it->second;
}

int FakeAudio::bufferOf(const std::string& source) const {
    for (const auto& [id, b] : buffers_) {
        if (b.source == source) return id;
    }
    return 0;
}

}  // namespace qor::platform
