// The joining machine's state until its seat.
#include "net/NetJoin.h"

#include <sodium.h>

#include <algorithm>

#include "net/NetDatagram.h"

// Holds one join attempt as plain state: nothing here sends or reads a socket, and the caller
// passes in the clock's milliseconds. Begin must come first, since it draws the ticket that
// WriteJoin puts in front and Carries looks for. Answer then switches WriteJoin from the echoed
// cookie to the stored answer, while Wait moves the deadline that GetWait and GetTimeLeft measure
// against.
static_assert(NetJoin::kTicketBytes == NetDatagram::kTicketBytes, "a join's datagrams carry its ticket");
static_assert(NetDatagram::kAnswerBytes == NetSecret::kJoinBytes &&
                  NetDatagram::kChallengeBytes == NetDatagram::kTicketBytes + NetSecret::kChallengeBytes,
              "the ticket comes first, then the join's records");
static_assert(NetDatagram::kAnswerKeyOffset == NetDatagram::kTicketBytes + NetSecret::kCookieBytes &&
                  NetDatagram::kAnswerKeyBytes == NetSecret::kPublicBytes,
              "an answer holds the cookie, then the joiner's key");

void NetJoin::Begin(int64_t now) {
    // A waitUntil_ left from the last join could keep GetWait above zero for the new one.
    Reset();
    on_ = true;
    randombytes_buf(ticket_.data(), ticket_.size());
    started_ = now;
    deadline_ = now + kPatienceMs;
}

void NetJoin::End() {
    on_ = false;
    sodium_memzero(ticket_.data(), ticket_.size());
    echo_.fill(0);
    challenge_.reset();
    sodium_memzero(&answer_, sizeof answer_);
}

void NetJoin::Reset() {
    End();
    started_ = 0;
    deadline_ = 0;
    waitUntil_ = 0;
    waited_ = false;
}

bool NetJoin::Carries(const NetDatagram& reply) const {
    // End zeroes the ticket, so without on_ a payload starting with zeros would match a finished
    // join. The size test keeps the comparison inside the payload.
    return on_ && reply.payload.size() >= ticket_.size() &&
           NetSecret::Same(reply.payload.data(), ticket_.data(), kTicketBytes);
}

std::vector<uint8_t> NetJoin::WriteJoin() const {
    std::vector<uint8_t> bytes(ticket_.begin(), ticket_.end());
    if (challenge_) {
        const std::vector<uint8_t> answer = answer_.Write();
        bytes.insert(bytes.end(), answer.begin(), answer.end());
    } else {
        bytes.insert(bytes.end(), echo_.begin(), echo_.end());
        // Zeros fill the request to the ticket plus kJoinBytes, whether or not a cookie was
        // echoed.
        bytes.resize(static_cast<size_t>(kTicketBytes + NetSecret::kJoinBytes), 0);
    }
    return bytes;
}

bool NetJoin::IsRefusalOfAnswer(const NetDatagram& refusal) const {
    // Until challenge_ is set, answer_ is all zeros and must not be matched.
    return challenge_ && refusal.payload.size() == static_cast<size_t>(NetDatagram::kRefusalBytes) &&
           NetSecret::Same(refusal.payload.data() + kTicketBytes, answer_.joinerPublic.data(), NetSecret::kPublicBytes);
}

void NetJoin::Echo(const uint8_t* cookie) { std::copy(cookie, cookie + NetSecret::kCookieBytes, echo_.begin()); }

bool NetJoin::IsAnswered(const NetSecret::Challenge& challenge) const {
    return challenge_ && challenge_->Write() == challenge.Write();
}

void NetJoin::Answer(const NetSecret::Challenge& challenge, const NetSecret::Answer& answer) {
    challenge_ = challenge;
    answer_ = answer;
}

bool NetJoin::Wait(int64_t now, int64_t ms) {
    // Read before waitUntil_ moves, or the new wait would count as one already under way.
    const bool told = GetWait(now) > 0;
    waitUntil_ = std::max(waitUntil_, now + ms);
    waited_ = true;
    // Begun at 0 and told at 15000 to wait 30000, the join waits until 45000 and gives up at
    // 55000.
    deadline_ = std::min(started_ + kMaxPatienceMs, std::max(deadline_, waitUntil_ + kAfterWaitMs));
    return !told;
}

int64_t NetJoin::GetWait(int64_t now) const {
    // A wait past the patience is no wait: the join has given up by then.
    return on_ ? std::max<int64_t>(std::min(waitUntil_, deadline_) - now, 0) : 0;
}

int64_t NetJoin::GetTimeLeft(int64_t now) const { return on_ ? std::max<int64_t>(deadline_ - now, 0) : 0; }
