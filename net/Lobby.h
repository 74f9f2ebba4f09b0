// The lobby's stream messages, handled once they are whole.
#pragma once

class TFormMain;

// Host: every whole message waiting from the joiner, in order.
void TakeHostMessages(TFormMain& f);
// Joiner: every whole message waiting from the server, in order.
void TakeJoinerMessages(TFormMain& f);
