#pragma once

class TDataModulo1;

namespace sessaolojas
{
// The chain's stores and the logged-in user's read again into the session, so that a store saved after the login
// is listed by every window opened afterwards. On a failed read the session keeps what it had and false is
// answered (the caller's own step reports nothing more: the save itself went through).
bool recarrega(TDataModulo1 &dm);
}
