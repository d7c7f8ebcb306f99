// What the unit tests share: a private directory, and the window's size as
// gtest prints it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>

#include "Estado.h"

// A directory of the test's own, made empty before each case and removed with
// all it holds after it: nothing of the machine's is read or left behind.
class PastaTemporaria : public testing::Test {
  protected:
    void SetUp() override {
        char modelo[] = "/tmp/snackit-teste-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
    }
    void TearDown() override {
        if (!pasta.empty()) std::filesystem::remove_all(pasta);
    }
    std::filesystem::path pasta;
};

// gtest's messages find it beside the type
inline std::ostream& operator<<(std::ostream& os, const TamanhoJanela& t) {
    return os << t.largura << "x" << t.altura << (t.maximizada ? " maximised" : "");
}
