// form_size.txt: the whole input is the file.

#include "common/formsize.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString path = WriteScratchFile("form_size.txt", input.rest()) + "/form_size.txt";
    // Any bytes at all must read without failure and still give a positive width and height.
    const FormSizeFile read = ReadFormSize(path);
    Require(!read.readFailed, "a readable file is read");
    Require(read.width > 0 && read.height > 0, "a window gets a positive size");

    // Saving the size that was read and reading it again must give the same two numbers, so save
    // and load agree.
    Require(WriteFormSize(path, read.width, read.height), "the size can be saved");
    const FormSizeFile again = ReadFormSize(path);
    Require(again.width == read.width && again.height == read.height, "a saved size reads back");
    return 0;
}
