// The firm's textures-and-colours catalogue on a temporary database, and its
// exchange file.
#include "firm/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "startfolders.h"

namespace fs = std::filesystem;

namespace {

class Catalogue : public ::testing::Test {
 protected:
  // Removing the fresh folder before creating it drops anything an earlier run left there, so each
  // test starts on an empty catalogue file; the ASSERT stops the test if the database cannot be
  // opened.
  void SetUp() override {
    root = FreshTestFolder("vx_catalogue_");
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_TRUE(db.Open((root / firm::kCatalogueFileName).string()));
  }
  void TearDown() override { fs::remove_all(root); }

  // Names of the visible textures in the order LoadTextures gives them; EXPECT is used rather than
  // ASSERT because gtest's fatal assertions only compile in functions returning void.
  std::vector<std::string> Names() {
    CMaterialArray list;
    EXPECT_TRUE(db.LoadTextures(list));
    std::vector<std::string> names;
    for (const CMaterial* m : list) names.push_back(m->Name);
    return names;
  }
  // Ids in the same list order, so Ids()[i] is the row Names()[i] shows; the ids are strings, as
  // the catalogue's methods take them.
  std::vector<std::string> Ids() {
    CMaterialArray list;
    EXPECT_TRUE(db.LoadTextures(list));
    std::vector<std::string> ids;
    for (const CMaterial* m : list) ids.push_back(m->ID);
    return ids;
  }
  // Order numbers of all rows, hidden ones too, by name.
  std::vector<std::pair<std::string, std::int64_t>> Numbers(const char* sql) {
    // A second connection to the same file reads columns the catalogue does not expose, such as
    // NumberPP, and hidden rows too when the query does not filter on Visible; the query must
    // return a text column, then an integer column.
    vx::storage::Database raw;
    EXPECT_TRUE(raw.Open((root / firm::kCatalogueFileName).string()));
    std::vector<std::pair<std::string, std::int64_t>> rows;
    vx::storage::Statement q = raw.Prepare(sql);
    while (q.Next()) rows.emplace_back(q.Text(0), q.Int(1));
    return rows;
  }

  fs::path root;
  firm::TextureCatalogue db;
};

using Rows = std::vector<std::pair<std::string, std::int64_t>>;

TEST_F(Catalogue, HiddenTexturesLeaveTheListAndNewOnesFollowTheVisible) {
  // The three get order numbers 1, 2 and 3; hiding Мат, the first, removes it from the list but
  // leaves Сатин at 2 and Глянец at 3.
  for (const char* name : {"Мат", "Сатин", "Глянец"}) ASSERT_TRUE(db.AddTexture(name, 320, 0.07, 0.05));
  ASSERT_TRUE(db.HideTexture(Ids()[0]));
  ASSERT_TRUE(db.AddTexture("O'Brien", 150, 0.06, 0.06));  // a quote is a plain value
  EXPECT_EQ(Names(), (std::vector<std::string>{"Сатин", "Глянец", "O'Brien"}));
  // O'Brien is pinned at 3, the same number as Глянец: two visible rows plus one, not the highest
  // number plus one, which would be 4.
  EXPECT_EQ(Numbers("SELECT Name, NumberPP FROM Factura WHERE Visible <> 0 ORDER BY NumberPP;"),
            (Rows{{"Сатин", 2}, {"Глянец", 3}, {"O'Brien", 3}}));
  // The editor's values go back as they were typed.
  ASSERT_TRUE(db.EditTexture(Ids()[2], "Бриз", 155.5, 0.04, 0.03));
  // Ids()[2] is O'Brien, now renamed Бриз; its width of 155.5 comes back unrounded.
  const std::optional<CMaterial> t = db.Texture(Ids()[2]);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Name, "Бриз");
  EXPECT_EQ(t->Width, 155.5);
  EXPECT_EQ(t->KoefX, 0.04);
  // An id with no row gives an empty optional.
  EXPECT_FALSE(db.Texture("999"));
}

// Rows another program wrote with numbers the editor refuses: the window
// must not lay the film out with them, nor the exchange file carry them.
TEST_F(Catalogue, RowsWithAWidthOrStretchOutOfRangeAreNamedAndNotUsed) {
  ASSERT_TRUE(db.AddTexture("Мат", 320, 0.07, 0.05));
  vx::storage::Database raw;
  ASSERT_TRUE(raw.Open((root / firm::kCatalogueFileName).string()));
  // Written past the catalogue: a zero width, a stretch of 1.5 and a width stored as text, each a
  // value the editor refuses.
  ASSERT_TRUE(raw.Execute("INSERT INTO Factura(Name, Width, KoefX, KoefY) VALUES('Ноль', 0, 0.05, 0.05),"
                          "('Растянутый', 320, 1.5, 0.05), ('Текст', 'abc', 0.05, 0.05)"));
  CMaterialArray list;
  // Loading succeeds with only Мат in the list, and the status message names the refused rows,
  // Ноль among them.
  const vx::storage::SqlStatus status = db.LoadTextures(list);
  EXPECT_NE(status.Message.find("Ноль"), std::string::npos) << status.Message;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetMaterial(0)->Name, "Мат");
  const auto id = raw.QueryValue("SELECT IDFactura FROM Factura WHERE Name='Растянутый'");
  ASSERT_TRUE(id);
  // IDFactura is an integer column; the catalogue takes a texture's id as the decimal string of
  // that number.
  const std::string stretched = std::to_string(std::get<std::int64_t>(*id));
  vx::storage::SqlStatus one;
  EXPECT_FALSE(db.Texture(stretched, &one));
  EXPECT_NE(one.Message.find("Растянутый"), std::string::npos);
  std::vector<firm::FactTexture> exported;
  // Export fails while such a row is in the catalogue, so the exchange file does not carry it.
  EXPECT_FALSE(db.Export(exported));
}

TEST_F(Catalogue, RenumberingGivesOneToN) {
  // Hiding A leaves B, C and D at 2, 3 and 4; renumbering the visible list in the order C, B, D
  // gives them 1 to 3.
  for (const char* name : {"A", "B", "C", "D"}) ASSERT_TRUE(db.AddTexture(name, 320, 0.07, 0.07));
  ASSERT_TRUE(db.HideTexture(Ids()[0]));
  std::vector<std::string> ids = Ids();  // B C D
  std::swap(ids[0], ids[1]);             // the second moved up
  ASSERT_TRUE(db.RenumberTextures(ids));
  EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", "D"}));
  EXPECT_EQ(Numbers("SELECT Name, NumberPP FROM Factura WHERE Visible <> 0 ORDER BY NumberPP;"),
            (Rows{{"C", 1}, {"B", 2}, {"D", 3}}));

  ASSERT_TRUE(db.AddColour(ids[0], "Белый"));
  ASSERT_TRUE(db.AddColour(ids[0], "Чёрный"));
  ASSERT_TRUE(db.AddColour(ids[1], "Красный"));
  CColorFacturaArray colours;
  // Only C's colours are loaded: Красный belongs to B.
  ASSERT_TRUE(db.LoadColours(ids[0], colours));
  ASSERT_EQ(colours.Count(), 2);
  // The order is reversed to Чёрный, Белый; colours still holds the earlier load, so GetColor(0)
  // is Белый and GetColor(1) is Чёрный for the edit and the hide below.
  ASSERT_TRUE(db.RenumberColours({colours.GetColor(1)->ID, colours.GetColor(0)->ID}));
  ASSERT_TRUE(db.EditColour(colours.GetColor(0)->ID, "Молочный"));
  ASSERT_TRUE(db.HideColour(colours.GetColor(1)->ID));
  ASSERT_TRUE(db.LoadColours(ids[0], colours));
  // A count of 1 rather than 3 shows the second load replaced the array's contents instead of
  // adding to them.
  ASSERT_EQ(colours.Count(), 1);
  EXPECT_EQ(colours.GetColor(0)->Name, "Молочный");
}

// The exchange file in INI sections: a count in [Base], then one [FacturaN] section per texture
// with its CountColor colour lines; Мат's Koef is written with a decimal comma.
constexpr const char* kTwoTextures =
    "[Base]\nCountFactura=2\n"
    "[Factura0]\nID=7\nName=Мат\nWidth=320\nKoef=0,07\nKoefY=0.05\nCountColor=0\n"
    "[Factura1]\nID=9\nName=Сатин\nWidth=150\nKoef=0.06\nKoefY=0.06\nCountColor=3\n"
    "Color0=Белый\nColor1=Беж\nColor2=Чёрный\n";

TEST_F(Catalogue, ImportReplacesTheCatalogueWithNewIds) {
  ASSERT_TRUE(db.AddTexture("Старый", 100, 0, 0));
  // The literal is UTF-8, while ReadFactFile takes the file's Windows-1251 bytes.
  const auto file = firm::ReadFactFile(vx::Utf8ToCp1251(kTwoTextures));
  ASSERT_TRUE(file);
  ASSERT_TRUE(db.Replace(*file));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Мат", "Сатин"}));
  // Without a Visible filter this shows Старый is gone from the table, not just hidden; the new
  // rows are numbered from 1 and the file's ids 7 and 9 are not kept.
  EXPECT_EQ(Numbers("SELECT Name, NumberPP FROM Factura ORDER BY NumberPP;"), (Rows{{"Мат", 1}, {"Сатин", 2}}));
  EXPECT_EQ(Numbers("SELECT Name, NumberPP FROM FacturaColor ORDER BY NumberPP;"),
            (Rows{{"Белый", 1}, {"Беж", 2}, {"Чёрный", 3}}));
  CColorFacturaArray colours;
  ASSERT_TRUE(db.LoadColours(Ids()[1], colours));
  EXPECT_EQ(colours.Count(), 3);
  // The comma in Мат's Koef=0,07 is read as a decimal point.
  EXPECT_EQ(db.Texture(Ids()[0])->KoefX, 0.07);

  // Export then import gives the same catalogue.
  std::vector<firm::FactTexture> out;
  ASSERT_TRUE(db.Export(out));
  // WriteFactFile's output is fed straight back to the reader, as a saved file would be.
  const auto again = firm::ReadFactFile(firm::WriteFactFile(out));
  ASSERT_TRUE(again);
  ASSERT_TRUE(db.Replace(*again));
  std::vector<firm::FactTexture> back;
  ASSERT_TRUE(db.Export(back));
  ASSERT_EQ(back.size(), out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(back[i].Name, out[i].Name);
    EXPECT_EQ(back[i].Width, out[i].Width);
    EXPECT_EQ(back[i].KoefX, out[i].KoefX);
    EXPECT_EQ(back[i].KoefY, out[i].KoefY);
    EXPECT_EQ(back[i].Colours, out[i].Colours);
  }
}

// An import that fails half-way, on the second texture's colour, leaves
// the catalogue as it was: textures and colours alike.
TEST_F(Catalogue, AnImportFailingHalfWayLeavesTheCatalogueAsItWas) {
  ASSERT_TRUE(db.AddTexture("Старый", 100, 0, 0));
  ASSERT_TRUE(db.AddColour(Ids()[0], "Серый"));
  {
    vx::storage::Database raw;
    ASSERT_TRUE(raw.Open((root / firm::kCatalogueFileName).string()));
    // The trigger aborts the insert of Чёрный, the third colour of the file's second texture,
    // after Мат, Сатин and two colours were already written.
    ASSERT_TRUE(raw.ExecScript("CREATE TRIGGER Refuse BEFORE INSERT ON FacturaColor WHEN NEW.Name = 'Чёрный' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  }
  const auto file = firm::ReadFactFile(vx::Utf8ToCp1251(kTwoTextures));
  ASSERT_TRUE(file);
  // Replace reports the failure, and the rows it had written are gone: the list and the colour
  // numbers are those from before the call.
  EXPECT_FALSE(db.Replace(*file));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Старый"}));
  EXPECT_EQ(Numbers("SELECT Name, NumberPP FROM FacturaColor ORDER BY NumberPP;"), (Rows{{"Серый", 1}}));
}

TEST(FactFile, DamagedFilesAreRefused) {
  // Each text is damaged in one way, and the reader must return an empty optional for each.
  for (const char* bytes : {
           "[Base]\nCountFactura=2\n[Factura0]\nName=A\n",              // a section missing
           "[Base]\nCountFactura=x\n",                                  // no number
           "[Base]\nCountFactura=-1\n",                                 // negative
           "[Base]\nCountFactura=99999999\n",                           // more than the file holds
           "[Base]\nCountFactura=1\n[Factura0]\nWidth=wide\n",          // a width that is no number
           "[Base]\nCountFactura=1\n[Factura0]\nCountColor=2\nColor0=A\n",  // a colour missing
       })
    EXPECT_FALSE(firm::ReadFactFile(bytes)) << bytes;
}

// Files that would empty the catalogue are no textures catalogue: the
// material catalogue's own layout under the same extension among them.
TEST(FactFile, FilesWithoutTexturesAreRefused) {
  // None of these yields a texture: empty text, a [Base] with no count or a zero count, a texture
  // section without [Base], and the material catalogue's [Materials] layout.
  for (const char* bytes : {
           "",
           "[Base]\n",
           "[Base]\nCountFactura=0\n",
           "[Factura0]\nName=Мат\nWidth=320\n",
           "[Materials]\nCount=1\n[Material0]\nID=MT-320\nName=Мат\nWidth=320\nKoef=0.07\nKoefY=0.07\n",
       })
    EXPECT_FALSE(firm::ReadFactFile(bytes)) << bytes;
}

}  // namespace
