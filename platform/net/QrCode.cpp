#include "platform/net/QrCode.h"

#include <qrencode.h>

#include <string>

std::optional<QrCode> QrCode::Encode(std::string_view text)
{
    const std::string zeroEnded(text);
    QRcode* made = QRcode_encodeString8bit(zeroEnded.c_str(), 0, QR_ECLEVEL_M);
    if (!made) return std::nullopt;
    QrCode code;
    code.size = made->width;
    code.modules.resize(static_cast<size_t>(made->width) * made->width);
    // Bit 0 of each byte is the module's colour; the others are libqrencode's bookkeeping.
    for (size_t i = 0; i < code.modules.size(); ++i)
        code.modules[i] = (made->data[i] & 1) != 0;
    QRcode_free(made);
    return code;
}
