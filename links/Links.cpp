#include "links/Links.h"

#include <algorithm>

namespace qor {

namespace {
constexpr int32_t kLogEntries = 10000;
}

Links::Links(const LinkParts& parts) : m_(parts) {
    trace = [this](const std::string& call) { calls.push_back(call); };
}

Links::~Links() = default;

void Links::RecordEvent(int32_t, int32_t& index) {
    if (index >= kLogEntries) return;
    // A record without a new box sample since the previous one replaces it.
    if (int32_t(m_.TimeBase.SampleClock) == m_.TimeBase.LastEventSamples) index = std::max(index - 1, 1);
    if (index != 0) m_.Links.EventIndex = index + 1;
    m_.TimeBase.LastEventSamples = int32_t(m_.TimeBase.SampleClock);
    trace("event " + std::to_string(index));
}

void Links::SendClientPacket(int type, int value) {
    trace("packet " + std::to_string(type) + " " + std::to_string(value));
    if (network_) network_->SendClientPacket(type, value);
}

void Links::SendReplayMessage(int kind) {
    trace("replay " + std::to_string(kind));
    if (videoReplay_) videoReplay_->SendReplayMessage(kind);
}

void Links::WriteEventLogCsv() { trace("WriteEventLogCsv"); }
void Links::PurgeOldEventLogs() { trace("PurgeOldEventLogs"); }
void Links::RunReplay() { trace("RunReplay"); }
void Links::ReplayKey(int vk, bool) { trace("ReplayKey " + std::to_string(vk)); }
void Links::ReplayPadButton(int element) { trace("ReplayPadButton " + std::to_string(element)); }
void Links::ProcessRemoteCommands() {}
void Links::loadSocketArrays() {
    trace("LoadSocketArrays");
    if (network_) network_->loadSocketArrays();
}

void Links::closeNetwork() {
    trace("CloseNetwork");
    if (network_) network_->closeNetwork();
}

void Links::applyStripPorts(int strip) {
    trace("ApplyStripPorts " + std::to_string(strip));
    if (network_) network_->applyStripPorts(strip);
}

void Links::enableReplayResend() {
    trace("EnableReplayResend");
    if (videoReplay_) videoReplay_->enableReplayResend();
}

}  // namespace qor
