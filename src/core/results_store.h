// The stored-results memory: stores whose directories live in program memory and whose
// payloads live in the banked result memory. Used entries always fill slots 0..n-1.
//
// The store table has one row per store. Each mode defines the row of its own store (where
// its directory, payloads and work buffer lie, how its lists show an entry, what recalling
// one opens); the shell registers the rows, and everything here works from them alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hardware_config.h"
#include "core/records.h"
#include "core/settings.h"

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

#pragma pack(push, 1)
// The directory entry of the stores of single results (all but the automatic tests).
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

#pragma pack(push, 1)
// The work buffer of a ResultEntry store: the entry immediately followed by its payload.
template <int PayloadSize>
struct ResultWork {
    ResultEntry entry;
    std::uint8_t payload[PayloadSize];
};
#pragma pack(pop)

enum ResultStoreId : std::uint8_t { store_auto, store_single, store_tdr, store_meter, result_store_count };

// A text field of a directory entry: its offset in the entry and its size with the NUL.
struct EntryField {
    std::uint8_t offset;
    std::uint8_t size;  // 0: the entry has no such field
};

// Where an entry keeps what the lists show and the save dialog fills. The type byte is the
// entry's first byte (0 marks a free slot).
struct EntryFields {
    EntryField object_name;
    EntryField operator_name;
    EntryField system_name;   // program entries only
    EntryField program_text;  // program entries only
    std::uint8_t time_stamp;  // u32 seconds since 2000-01-01 00:00:00
    std::uint8_t checksum;    // the byte that makes the entry add up to 0
};

inline constexpr EntryFields result_entry_fields{{offsetof(ResultEntry, object_name), object_name_size},
                                                 {offsetof(ResultEntry, operator_name), operator_name_size},
                                                 {0, 0},
                                                 {0, 0},
                                                 offsetof(ResultEntry, time_stamp),
                                                 offsetof(ResultEntry, checksum)};

// One piece of every slot's payload: slot s keeps it at offset + (s mod slots_per_bank) *
// length of its bank.
struct PieceLayout {
    std::uint32_t offset;
    std::uint32_t length;
};

enum class ListStyle : std::uint8_t {
    results,   // ResultEntry lists: OBJECT, DATE, TIME and the MODE column of the type's name
    programs,  // test programs: SYSTEM and PROGRAM lines over the list, and the LENGTH column
};

struct StoreKind {
    // The directory: slot_count entries of entry_size bytes, slot 0 first.
    void* directory;
    std::uint16_t entry_size;
    std::uint8_t max_slots;
    std::int8_t HardwareConfig::*configured_slots;  // the configuration's count, clamped; null: max_slots
    // The payload: slot s in bank first_bank() + s / slots_per_bank, in up to three pieces.
    std::uint8_t (*first_bank)();
    std::uint8_t slots_per_bank;
    std::uint8_t piece_count;
    PieceLayout pieces[3];
    // The work buffer a store and a load copy through: the entry, then the payload's pieces.
    void* work_entry;
    void* work_pieces[3];
    // Record checks of the start-up: an entry of another type, or whose bytes do not add up
    // to 0, is deleted.
    bool (*type_valid)(std::uint8_t type);
    // The list screens and the save dialog.
    ListStyle style;
    EntryFields fields;
    std::uint32_t (*title)();
    std::uint32_t (*type_name)(std::uint8_t type);  // the MODE column's text id, 0 for none; null: no column
    // The save dialog of the store's measurement screens, when it is not the shared one.
    std::uint8_t (*save)();
    // Opens a recalled result: the slot is in the work buffer.
    void (*recall)(int slot);
};

// Registers the row of a store; the last registration of a store counts.
void registerStore(int store, const StoreKind& kind);
// The row of a store, or null for a store without one.
const StoreKind* storeKind(int store);

// Slot counts of the configuration (some stores depend on it); 0 for a store without a row.
int storeSlots(int store);
// Number of used slots: the first free slot, or the slot count.
int storeUsed(int store);
int storeFree(int store);
std::uint8_t storeType(int store, int slot);  // 0 for a free or missing slot
bool storeTypeValid(int store, std::uint8_t type);
// The entry of a slot as bytes, or null for a slot outside the store.
std::uint8_t* storeEntry(int store, int slot);

// Per store: the work buffer into the slot, the slot into the work buffer, delete with packing.
bool storeResult(int store, int slot);
bool loadResult(int store, int slot);
void deleteResult(int store, int slot);
// Marks every slot free; the payloads stay.
void emptyStore(int store);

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

// The MODE column's text id of a type, from the rows' type names; 0 for a type without a name.
std::uint32_t resultTypeName(std::uint8_t type);
