#pragma once

// The member the local backend starts with: a card with counted purchases,
// coupons of every kind, a gift, notices that pop up, the shops and a
// support thread with an answer.

#include "backend/backend_server.h"

void add_demo_member(tilvora::test::BackendServer &server);
