// Input records as `tidewatch --replay` reads them from any file. The first byte chooses
// whether the record's last 8 bytes are replaced by the checksum of the rest (odd) so that the
// parser behind the checksum is reached, or left as they are (even); the rest is the file.
// A record that is read must be written back to exactly the same bytes; a refused one must say
// why in one line.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/input_record.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((data[0] & 1) && bytes.size() >= 8) {
        const std::uint64_t sum = tw::recordChecksum(std::span(bytes).first(bytes.size() - 8));
        for (int i = 0; i < 8; ++i)
            bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(sum >> (8 * i));
    }
    const tw::RecordRead read = tw::readRecord(bytes);
    if (!read.record) {
        FUZZ_CHECK(!read.error.empty(), "a refused record says why");
        FUZZ_CHECK(read.error.find('\n') == std::string::npos, "in one line");
        return 0;
    }
    FUZZ_CHECK(tw::writeRecord(*read.record) == bytes, "a record read is written back the same");
    return 0;
}
