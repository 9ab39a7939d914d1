// The stored-results memory: four stores whose directories live in program memory and whose
// payloads live in the banked result memory. Used entries always fill slots 0..n-1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "autotest/system_params.h"

// The banked result memory. Bank 1 stands for program memory and has no bytes here.
inline constexpr int bank_size = 65280;
inline constexpr int bank_count = 7;
inline constexpr int program_bank = 1;
extern std::uint8_t resultBanks[bank_count][bank_size];

// Copies length bytes between banks; a side in bank 1 is the given program-memory address,
// any other side is the offset in its bank. Refuses (false) a copy that would leave a bank.
bool bankCopy(int source_bank, const void* source_address, std::uint32_t source_offset, int destination_bank,
              void* destination_address, std::uint32_t destination_offset, std::uint32_t length);
bool bankRead(int bank, std::uint32_t offset, void* destination, std::uint32_t length);
bool bankWrite(int bank, std::uint32_t offset, const void* source, std::uint32_t length);

inline constexpr int object_name_size = 17;

#pragma pack(push, 1)
struct ResultEntry {
    std::uint8_t type;  // 0 = free slot
    char object_name[object_name_size];
    char operator_name[operator_name_size];
    std::uint8_t reserved;
    std::uint32_t time_stamp;  // seconds since 2000-01-01 00:00:00
    std::uint8_t checksum;     // all 45 bytes add up to 0 modulo 256
};
#pragma pack(pop)
static_assert(sizeof(ResultEntry) == 45);
static_assert(offsetof(ResultEntry, object_name) == 1);
static_assert(offsetof(ResultEntry, operator_name) == 18);
static_assert(offsetof(ResultEntry, time_stamp) == 40);
static_assert(offsetof(ResultEntry, checksum) == 44);

void setEntryChecksum(ResultEntry& entry);

inline constexpr int single_result_size = 1083;
inline constexpr int tdr_result_size = 4042;
inline constexpr int meter_result_size = 275;

inline constexpr int max_auto_slots = 50;
inline constexpr int single_slots = 50;
inline constexpr int max_tdr_slots = 30;
inline constexpr int meter_slots = 50;

// Directories (non-volatile).
extern TestProgramHeader autoDirectory[max_auto_slots];
extern ResultEntry singleDirectory[single_slots];
extern ResultEntry tdrDirectory[max_tdr_slots];
extern ResultEntry meterDirectory[meter_slots];

// Work buffers: the entry immediately followed by its payload. The automatic tests' work
// buffer is the current test program.
#pragma pack(push, 1)
struct SingleWork {
    ResultEntry entry;
    std::uint8_t payload[single_result_size];
};
struct TdrWork {
    ResultEntry entry;
    std::uint8_t payload[tdr_result_size];
};
struct MeterWork {
    ResultEntry entry;
    std::uint8_t payload[meter_result_size];
};
#pragma pack(pop)
extern SingleWork singleWork;
extern TdrWork tdrWork;
extern MeterWork meterWork;

enum ResultStoreId : std::uint8_t { store_auto, store_single, store_tdr, store_meter, result_store_count };

// Slot counts of the configuration (the automatic and TDR stores depend on it).
int storeSlots(int store);
// Number of used slots: the first free slot, or the slot count.
int storeUsed(int store);
int storeFree(int store);
std::uint8_t storeType(int store, int slot);  // 0 for a free or missing slot
bool storeTypeValid(int store, std::uint8_t type);

// Per store: the work buffer into the slot, the slot into the work buffer, delete with packing.
bool storeResult(int store, int slot);
bool loadResult(int store, int slot);
void deleteResult(int store, int slot);
// Marks every slot free; the payloads stay.
void emptyStore(int store);

void storeAutoResult(int slot);
void loadAutoResult(int slot);
void deleteAutoResult(int slot);
void deleteSingleResult(int slot);
void deleteTdrResult(int slot);
void deleteMeterResult(int slot);

// Removes entries of a wrong type or checksum, store by store; polls the keypad per slot.
void checkResultStores();
void checkStore(int store);

// Where a slot's payload lies: up to three pieces (bank, offset, length). False for a slot
// outside the store.
struct PayloadPiece {
    std::uint8_t bank;
    std::uint32_t offset;
    std::uint32_t length;
};
bool payloadPieces(int store, int slot, PayloadPiece pieces[3], int& count);

// The MODE column's text id of a type; 0 for a type without a name.
std::uint32_t resultTypeName(std::uint8_t type);
