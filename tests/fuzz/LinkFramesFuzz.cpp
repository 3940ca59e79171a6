// The packets to the networked displays and the frames to the video-replay system, built from any
// bout the program can hold (a status file can bring any clock time and any 16-bit count): every
// packet has its type's length, type byte and closing 0; every frame is framed and has its kind's
// length, whatever the captions hold.
#include "Bytes.h"
#include "Check.h"

#include "links/ClientPackets.h"
#include "links/ReplayFrames.h"

using namespace qor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    LinkState s;
    s.PacketSeq = in.byte();
    s.ClockHalted = in.flag();
    s.RemainingMs = in.int32();
    // As the clock shows the time.
    s.ClockMinutes = s.RemainingMs / 60000;
    s.ClockSeconds = (s.RemainingMs / 1000) % 60;
    s.ScoringDisarmedShown = in.flag();
    s.NonCombatState = in.int16();
    s.HitSoundOn = in.flag();
    s.Priority = in.int16();
    s.CardLeft = in.int16();
    s.CardRight = in.int16();
    s.NumPeriods = in.int16();
    s.CurrentPeriod = in.int16();
    s.TeamMode = in.flag();
    s.TeamBout = in.between(0, 9);
    s.SidesFlipped = in.flag();
    s.InPriorityTime = in.flag();
    s.Weapon = in.int16();
    s.LeftValidLit = in.flag();
    s.RightValidLit = in.flag();
    s.LeftOffTargetLit = in.flag();
    s.RightOffTargetLit = in.flag();
    s.LeftBlockingLit = in.flag();
    s.RightBlockingLit = in.flag();
    s.LeftFaultLit = in.flag();
    s.RightFaultLit = in.flag();
    const int cue = in.int16();
    const int restSeconds = in.int32();
    s.ScoreLeft = QString::fromUtf8(in.chunk(8));
    s.ScoreRight = QString::fromUtf8(in.rest());

    struct Packet {
        QByteArray bytes;
        int type, length;
    };
    const Packet packets[] = {
        {StatePacket(s, cue), packet_type::State, 11},
        {LightsPacket(s, cue), packet_type::Lights, 5},
        {ClockPacket(s, cue), packet_type::Clock, 10},
        {RestPacket(restSeconds), packet_type::Rest, 7},
        {AuthReplyPacket("Okay"), packet_type::AuthReply, 6},
    };
    for (const Packet& p : packets) {
        FUZZ_CHECK(p.bytes.size() == p.length);
        FUZZ_CHECK(p.bytes.front() == char(p.type));
        FUZZ_CHECK(p.bytes.back() == '\0');
    }

    const int lengths[] = {0, 11, 10, 29, 13, 8, 8, 9, 0};
    for (int kind = 0; kind <= 8; ++kind) {
        const QByteArray f = ReplayFrame(kind, s);
        FUZZ_CHECK(f.size() == lengths[kind]);
        if (f.isEmpty()) continue;
        FUZZ_CHECK(f.front() == '\x01');
        // The info frame carries a 0 after its end.
        const QByteArray body = kind == replay_kind::Info ? f.chopped(1) : f;
        FUZZ_CHECK(body.back() == '\x04');
        // No frame holds a second start or end inside it.
        FUZZ_CHECK(body.count('\x01') == 1 && body.count('\x04') == 1);
    }
    return 0;
}
