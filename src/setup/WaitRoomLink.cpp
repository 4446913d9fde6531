// The waiting room's link over the network manager.
#include "setup/WaitRoomLink.h"

#include "net/NetMan.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/PlayerSlot.h"

// Passes each question and request of the room straight to the network manager and keeps no state
// but the reference, so the manager must outlive the link. Player count, slots and the new-game
// record come from the manager's transport; the rest is answered by the manager itself.
bool NetManWaitRoomLink::IsHost() const { return net_.IsHost(); }
int32_t NetManWaitRoomLink::GetOwnIndex() const { return net_.GetOwnPlayerIndex(); }
int32_t NetManWaitRoomLink::GetPlayerCount() const { return net_.GetTransport().GetPlayerCount(); }
const PlayerSlot& NetManWaitRoomLink::GetSlot(int32_t index) const {
    return const_cast<NetMan&>(net_).GetTransport().GetSlot(index);
}
bool NetManWaitRoomLink::CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const {
    return net_.CheckCommit(index, flag, shipStyle);
}
void NetManWaitRoomLink::SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name) {
    net_.SendCommit(flag, shipStyle, species, name);
}
void NetManWaitRoomLink::SendText(std::string_view text) { net_.SendText(text); }
void NetManWaitRoomLink::SendLeave() { net_.SendLeave(); }
void NetManWaitRoomLink::Leave() { net_.Leave(); }
bool NetManWaitRoomLink::RemovePlayer(int32_t index) { return net_.RemovePlayer(index); }
// Hands on the transport's record by reference, so what WaitRoom::FillGame writes there is what
// gets sent at the start.
GameSetup& NetManWaitRoomLink::GetNewGameRecord() { return net_.GetTransport().GetNewGameRecord(); }
bool NetManWaitRoomLink::SeatsHeard() const { return net_.SeatsHeard(); }
