// Reads the saved match as the browser keeps it: the file's bytes from the storage (IndexedDB, as
// the page's file system writes them), then the record's values in the order the game writes them.
export const STORAGE_DB = '/libsdl';
export const SAVE_PATH = '/libsdl/Quillfarrow/Ombrelune/GameData.dat';

// In the page: the stored bytes of a file, or null. What a reload would find.
export async function storedFile(page, filePath) {
  const bytes = await page.evaluate((db, key) => new Promise((resolve) => {
    const open = indexedDB.open(db);
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const base = open.result;
      if (!base.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = base.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        const entry = get.result;
        resolve(entry && entry.contents ? Array.from(entry.contents) : null);
      };
    };
  }), STORAGE_DB, filePath);
  return bytes ? Uint8Array.from(bytes) : null;
}

const MAGIC = [0x89, 0x4f, 0x4d, 0x42, 0x52, 0x45, 0x43, 0x1a];
const KIND = { INT: 1, FLOAT: 2, BOOL: 3, STRING: 4, BYTES: 5, ABSENT: 6, ARRAY: 7 };

// CRC-32 (zlib's), as the file's last four bytes hold it of everything before them.
function crc32(bytes) {
  let crc = ~0;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

// The record's values: magic, version, type, then the payload's values (arrays as JS arrays).
// A torn or damaged file throws.
export function readRecord(bytes) {
  if (bytes.length < 8 + 4 + 1 + 4 + 4) throw new Error(`a record of ${bytes.length} bytes`);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  MAGIC.forEach((b, i) => {
    if (bytes[i] !== b) throw new Error('not a record file');
  });
  let at = 12;
  const typeLength = bytes[at++];
  const type = new TextDecoder().decode(bytes.subarray(at, at + typeLength));
  at += typeLength;
  const payloadLength = view.getUint32(at, true);
  at += 4;
  const end = at + payloadLength;
  if (end + 4 !== bytes.length) throw new Error(`the payload says ${payloadLength} bytes, the file holds ${bytes.length - at - 4}`);
  if (view.getUint32(end, true) !== crc32(bytes.subarray(0, end))) throw new Error('the checksum does not match');
  const value = () => {
    const kind = bytes[at++];
    switch (kind) {
      case KIND.INT: at += 4; return view.getInt32(at - 4, true);
      case KIND.FLOAT: at += 4; return view.getFloat32(at - 4, true);
      case KIND.BOOL: return bytes[at++] !== 0;
      case KIND.STRING:
      case KIND.BYTES: {
        const n = view.getUint32(at, true);
        const data = bytes.subarray(at + 4, at + 4 + n);
        at += 4 + n;
        return kind === KIND.STRING ? new TextDecoder().decode(data) : data;
      }
      case KIND.ABSENT: return null;
      case KIND.ARRAY: {
        const n = view.getUint32(at, true);
        at += 4;
        return Array.from({ length: n }, value);
      }
      default: throw new Error(`unknown value kind ${kind} at ${at - 1}`);
    }
  };
  const values = [];
  while (at < end) values.push(value());
  return { type, values };
}

// The saved match's fields that the test looks at.
export function readSavedMatch(bytes) {
  const [names, , , , , photos, fields, activePlayer, winner, map, mode] = readRecord(bytes).values;
  return { names, photos, fields, activePlayer, winner, map, mode };
}
