/*
 * Wraps an inner keyboard device so that the game reads remapped scan codes. Both ways of reading
 * go to the inner device first and then through the shared remapTable: the state snapshot is
 * rebuilt key by key with RemapKeys, while a buffered event has its scan code replaced by
 * RemapScanCode. Failures of the inner device are handed back to the caller as they came.
 */
#include <cstring>

#include "input/input_device_proxy.h"
#include "input/remap_table.h"

HRESULT RemapDeviceProxy::GetDeviceState(DWORD size, LPVOID data) {
  uint8_t physical[kKeyCount] = {};
  // Asks for all kKeyCount keys whatever size the caller passed, because a key beyond the caller's
  // size may be mapped to a code within it.
  HRESULT hr = inner->GetDeviceState(kKeyCount, physical);
  if (FAILED(hr)) return hr;
  uint8_t remapped[kKeyCount];
  RemapKeys(remapTable, physical, remapped);
  // Copies at most kKeyCount bytes: a smaller size gets the first keys only, and with a larger one
  // the caller's bytes past the table stay as they were. A null data pointer skips just the copy.
  if (data) std::memcpy(data, remapped, size < kKeyCount ? size : kKeyCount);
  return DI_OK;
}

HRESULT RemapDeviceProxy::GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut,
                                        DWORD flags) {
  // Worked out before the call, because the device overwrites *inOut with the number of records it
  // returned. dwOfs is the first field of a record, so a record size that covers it is enough to
  // change it.
  bool single = inOut && *inOut == 1 && records && recordSize >= sizeof(records->dwOfs);
  // With an empty buffer the call turns *inOut from 1 to 0 and fills no record, which is why the
  // count is tested again before the record is changed.
  HRESULT hr = inner->GetDeviceData(recordSize, records, inOut, flags);
  // Only a single event is remapped; several at once pass as the device gave them.
  if (single && SUCCEEDED(hr) && *inOut == 1) records->dwOfs = RemapScanCode(remapTable, records->dwOfs);
  return hr;
}
