// The joining machine's replies, waits and patience until its seat.
#include "net/JoinerHalf.h"

#include <cstdio>

#include "foundation/Broadcaster.h"
#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "net/PlayerSlot.h"

JoinerHalf::JoinerHalf(NetOrv_WinUDPIPX& transport, JoinerSession& session, Broadcaster& events)
    : transport_(transport), session_(session), events_(events) {}

void JoinerHalf::Begin() {
    Reset();
    join_.Begin(session_.Now());
    transport_.TakeCarrying({join_.GetTicket().begin(), join_.GetTicket().end()});
    Repeat();
}

void JoinerHalf::Reset() {
    join_.Reset();
    transport_.TakeCarrying({});
    answeredFrom_ = {};
}

void JoinerHalf::Repeat() {
    if (!join_.IsOn() || GetWait() > 0) return;
    if (GetTimeLeft() == 0) return GiveUp();
    Send();
}

void JoinerHalf::Upkeep() {
    if (join_.IsOn() && GetTimeLeft() == 0) GiveUp();
}

void JoinerHalf::Send() {
    // The ticket, then the answer (zeros before the host's challenge), then this machine's game;
    // longer than the challenge it brings, so a join with a forged sender gets no more bytes sent
    // anywhere.
    NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
    join.payload = join_.WriteJoin();
    join.payload.resize(static_cast<size_t>(NetDatagram::kJoinBytes));
    session_.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
    transport_.SendToAddress(join, transport_.GetPeer(0));
}

void JoinerHalf::GiveUp() {
    char text[160];
    const int seconds = static_cast<int>(join_.GetPatience() / 1000);
    if (answeredFrom_.IsSet()) {
        std::snprintf(text, sizeof text,
                      "the host answered from %s, not from %s where this join asked: no seat within %d s\n",
                      answeredFrom_.ToText().c_str(), transport_.GetPeer(0).ToText().c_str(), seconds);
    } else if (join_.WasMadeToWait()) {
        std::snprintf(text, sizeof text, "the host made this join wait and gave no seat within %d s\n", seconds);
    } else {
        std::snprintf(text, sizeof text, "the host gave no seat within %d s\n", seconds);
    }
    const std::string& why = End(text);
    events_.Broadcast(kNetEventJoinGivenUp, const_cast<char*>(why.c_str()));
}

const std::string& JoinerHalf::End(std::string why) {
    join_.End();
    transport_.TakeCarrying({});
    transport_.ForgetSecrets();
    return session_.EndJoin(std::move(why));
}

void JoinerHalf::EndForVersion(const NetDatagram& reply) {
    const int32_t host = reply.parameter;
    char text[160];
    std::snprintf(text, sizeof text, "the host runs %s game (network version %d; this machine runs %d)\n",
                  host > NetDatagram::kVersion ? "a newer" : "an older", static_cast<int>(host),
                  static_cast<int>(NetDatagram::kVersion));
    End(text);
    events_.Broadcast(kNetEventOtherVersion, const_cast<NetDatagram*>(&reply));
}

void JoinerHalf::EndForGame(const NetDatagram& reply) {
    const GameIdentity own = session_.GetGameIdentity();
    const GameIdentity host = GameIdentity::Read(reply.payload.data() + NetDatagram::kTicketBytes);
    // Only a host of this version sends it, and only for a game that differs.
    if (host == own) return Drop(reply, "a refusal for another game naming this machine's");
    End("the host plays another game: its " + own.DescribeOther(host, "this machine's") + "\n");
    events_.Broadcast(kNetEventOtherGame, const_cast<NetDatagram*>(&reply));
}

void JoinerHalf::Drop(const NetDatagram& datagram, std::string_view why) {
    session_.Drop(transport_.GetPeer(0), &datagram, why);
}

// Receiving -----------------------------------------------------------------------------------

void JoinerHalf::TakeUnsealed(const NetDatagram& datagram, const platform::NetAddress& from) {
    if (IsJoinReply(datagram.type)) return TakeReply(datagram, from);
    // Only the host and the machines seated with it reach this far: their ping is answered, as
    // long as the ping (nothing is gained by forging its sender).
    if (datagram.type == kNetPing) {
        transport_.SendToAddress(NetDatagram(kNetPingReply, NetDatagram::kSystemSender, datagram.sequence), from);
        return;
    }
    session_.Drop(from, &datagram, "not sealed");
}

void JoinerHalf::TakeFromStranger(const uint8_t* bytes, int32_t size, const platform::NetAddress& from) {
    NetDatagram reply;
    std::string why;
    if (join_.IsOn() && NetDatagram::PeekCounter(bytes, size) == 0 && NetDatagram::Decode(bytes, size, reply, why) &&
        IsJoinReply(reply.type) && join_.Carries(reply)) {
        answeredFrom_ = from;
    }
    session_.Drop(from, nullptr, "from a stranger, at a joiner's port");
}

void JoinerHalf::TakeReply(const NetDatagram& reply, const platform::NetAddress& from) {
    if (!join_.IsOn() || from != transport_.GetPeer(0)) {
        return session_.Drop(from, &reply, "a reply not from the host of a join under way");
    }
    // Only the host this join asked knows its ticket: a stranger's reply is dropped before it
    // costs anything or ends anything.
    if (!join_.Carries(reply)) return Drop(reply, "a reply without this join's ticket");
    switch (reply.type) {
        case kNetChallenge:
            return TakeChallenge(reply);
        case kNetCookie:
            return TakeCookie(reply);
        case kNetOtherVersion:
            if (reply.sequence != NetDatagram::kVersion) {
                return Drop(reply, "a refusal for another version of a join this machine did not send");
            }
            return EndForVersion(reply);
        case kNetOtherGame:
            return EndForGame(reply);
        case kNetWrongPassword:
            return TakeRefusal(reply);
        default:
            events_.Broadcast(kNetEventSessionFull, const_cast<NetDatagram*>(&reply));
            return;
    }
}

void JoinerHalf::TakeCookie(const NetDatagram& reply) {
    // Asked again at once with the cookie, which proves the round trip; after the answer the
    // challenge is known and nothing more is asked.
    if (join_.HasAnswered()) return Drop(reply, "a cookie after this join answered");
    join_.Echo(reply.payload.data() + NetDatagram::kTicketBytes);
    Send();
}

void JoinerHalf::TakeChallenge(const NetDatagram& reply) {
    // A host too old to refuse another version challenges every join, its version in the
    // challenge; one that let this join answer was of this version.
    if (reply.parameter != NetDatagram::kVersion) {
        if (join_.HasAnswered()) return Drop(reply, "a challenge of another version after the answer");
        return EndForVersion(reply);
    }
    const NetSecret::Challenge challenge = NetSecret::Challenge::Read(reply.payload.data() + NetDatagram::kTicketBytes);
    // The same challenge again (the answer was lost): the same answer, under the same keys.
    if (join_.IsAnswered(challenge)) {
        if (GetWait() == 0) Send();
        return;
    }
    // Each answer lets the one who asked test one guess of the password against it: a join
    // answers one challenge, waits included, so a host that is none learns one guess a join.
    // Another is dropped and the join goes on with the host that answers the first.
    if (join_.HasAnswered()) return Drop(reply, "a second challenge in one join");
    // Before anything costs: junk is no reason to stretch the password, nor to end the join.
    if (!NetSecret::IsAnswerable(challenge)) return Drop(reply, "a challenge without a valid key or element");
    NetSecret::Answer answer;
    NetSecret::Keys keys;
    if (!NetSecret::AnswerChallenge(transport_.GetStretched(challenge.salt), challenge, answer, keys)) {
        return Drop(reply, "a challenge without a valid key or element");
    }
    // No other challenge is answered: neither the password nor what it became is needed again.
    transport_.ForgetSecrets();
    join_.Answer(challenge, answer);
    // The host's answer must open under these keys: only a host with the password has them.
    transport_.SetKeys(0, keys);
    NetSecret::Wipe(keys);
    Send();
}

void JoinerHalf::TakeRefusal(const NetDatagram& reply) {
    // The host refuses answers only: a refusal sent before this join's answer (read while the
    // password was stretched, or later) is no host's.
    if (!join_.IsRefusalOfAnswer(reply)) return Drop(reply, "a refusal of no answer this join sent");
    if (reply.sequence == 0) {
        events_.Broadcast(kNetEventWrongPassword, const_cast<NetDatagram*>(&reply));
        return;
    }
    // The same answer goes again once the wait is over (the host's cookie outlives the longest
    // wait). A copy (the answer went twice) is the same wait.
    if (join_.Wait(session_.Now(), int64_t{reply.sequence} * 1000)) {
        events_.Broadcast(kNetEventJoinWaits, const_cast<NetDatagram*>(&reply));
    }
}

void JoinerHalf::TakeSealed(const NetDatagram& datagram, const platform::NetAddress& from) {
    // Until the host's answer only that answer: it proves the host holds the password.
    if (datagram.type != kNetSessionInfo) {
        return session_.Drop(from, &datagram, "a sealed message before the host's answer");
    }
    if (!datagram.IsSystem()) return session_.Drop(from, &datagram, "system message not from the host");
    TakeSeat(datagram);
}

void JoinerHalf::TakeSeat(const NetDatagram& seat) {
    // Seated: nothing is answered any more.
    join_.Reset();
    transport_.TakeCarrying({});
    transport_.ForgetSecrets();
    // The host hears its seats at a port of their own (0: where it hears joins).
    if (seat.parameter != 0) {
        transport_.SetPeer(0, platform::NetAddress{transport_.GetPeer(0).ipv4, static_cast<uint16_t>(seat.parameter)});
    }
    const int32_t count = seat.sequence;
    transport_.SetPlayerCount(count);
    transport_.SetOwnNumber(count);
    for (int32_t i = 0; i + 1 < count; ++i) {
        transport_.GetSlot(i).ReadSessionRecord(seat.payload.data() + i * PlayerSlot::kSessionRecordBytes);
    }
    session_.Seated();
    events_.Broadcast(kNetEventJoined, const_cast<NetDatagram*>(&seat));
}
