/*
 * Passes the event log, replay and CSV calls on to an InstantReplay and the network and
 * video-replay calls on to network_ and videoReplay_. Each call is first noted by name and
 * arguments through record. A network or video call without its object is only noted. The trace
 * set in each constructor appends every text it receives to calls.
 */
#include "links/Links.h"

namespace qor {

Links::Links(const LinkParts& parts) : m_(parts), replay_(m_) {
    trace = [this](const std::string& call) { calls.push_back(call); };
}

Links::Links(const LinkParts& parts, std::unique_ptr<RecordKit> records) : m_(parts), replay_(m_, std::move(records)) {
    trace = [this](const std::string& call) { calls.push_back(call); };
}

Links::~Links() = default;

void Links::RecordEvent(int32_t timeMs, int32_t& index) {
    // Only the program's own EventIndex logs an event; any other variable asks for the live state
    // in entry 0.
    const bool logEvent = &index == &m_.Links.EventIndex;
    const int32_t before = m_.Links.EventIndex;
    replay_.RecordEvent(timeMs, index);
    // The entry written: a log event's (none when the full log dropped it), or the live state's 0.
    if (!logEvent)
        record("event 0");
    else if (m_.Links.EventIndex != before || before < EventLogBase::kFull)
        record("event " + std::to_string(m_.Links.EventIndex - 1));
}

void Links::SendClientPacket(int type, int value) {
    record("packet " + std::to_string(type) + " " + std::to_string(value));
    if (network_) network_->SendClientPacket(type, value);
}

void Links::SendReplayMessage(int kind) {
    record("replay " + std::to_string(kind));
    if (videoReplay_) videoReplay_->SendReplayMessage(kind);
}

void Links::WriteEventLogCsv() {
    record("WriteEventLogCsv");
    replay_.WriteEventLogCsv();
}

void Links::PurgeOldEventLogs() {
    record("PurgeOldEventLogs");
    replay_.PurgeOldEventLogs();
}

int32_t Links::restartEventLog() {
    record("restartEventLog");
    return replay_.restartEventLog();
}

void Links::returnEventLog(int32_t index) {
    record("returnEventLog " + std::to_string(index));
    replay_.returnEventLog(index);
}

void Links::RunReplay() {
    record("RunReplay");
    replay_.RunReplay();
}

void Links::ReplayKey(int vk, bool backspace) {
    record("ReplayKey " + std::to_string(vk));
    replay_.ReplayKey(vk, backspace);
}

void Links::ReplayPadButton(int element) {
    record("ReplayPadButton " + std::to_string(element));
    replay_.ReplayPadButton(element);
}
void Links::ProcessRemoteCommands() {}
void Links::loadSocketArrays() {
    record("LoadSocketArrays");
    if (network_) network_->loadSocketArrays();
}

void Links::closeNetwork() {
    record("CloseNetwork");
    if (network_) network_->closeNetwork();
}

void Links::applyStripPorts(int strip) {
    record("ApplyStripPorts " + std::to_string(strip));
    if (network_) network_->applyStripPorts(strip);
}

void Links::enableReplayResend() {
    record("EnableReplayResend");
    if (videoReplay_) videoReplay_->enableReplayResend();
}

}  // namespace qor
