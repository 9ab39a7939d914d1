// The core's built-in pictures (generated from their PBM sources in data/pictures).
#pragma once

#include "platform/picture.h"

extern const Picture start_picture;        // 320 x 240
extern const Picture logo_kora_plus;       // edition logos, 320 x 66
extern const Picture logo_kora_xt;
extern const Picture logo_kora_xt_a;
extern const Picture logo_kora;

// Help pictures: connection diagrams, 304 x 150.
extern const Picture help_auto_master;
extern const Picture help_auto_remote;
extern const Picture help_conn_balance;
extern const Picture help_conn_live;
extern const Picture help_conn_loss;
extern const Picture help_conn_next;
extern const Picture help_conn_noise;
extern const Picture help_conn_rx;
extern const Picture help_conn_tx;
extern const Picture help_conn_z;
extern const Picture help_tel;
