#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/txt/SpedPasta.h"
#include "Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace efd;

namespace
{
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray fixture(const char *name)
{
    return readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/sped/") + QLatin1String(name));
}

QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromLatin1(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList regsOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.section(u'|', 1, 1);
    return out;
}

class SpedFiscal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal_Janeiro-2024_11222333000181.Txt"));
        sped.SetOnError([this](const QString &m) { reported << m; });
    }

    QString file() const { return sped.Path() + sped.Arquivo(); }

    void period(int y, int m)
    {
        sped.SetDT_INI(QDate(y, m, 1));
        sped.SetDT_FIN(QDate(y, m, QDate(y, m, 1).daysInMonth()));
    }

    // The registers that the SPED generation fills for a store that is not industrial.
    void fill0000()
    {
        TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = vlVersao116;
        r->COD_FIN = raOriginal;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->IE = QStringLiteral("99999993");
        r->COD_MUN = 3304557;
        r->IND_PERFIL = pfPerfilA;
        r->IND_ATIV = atOutros;
    }

    QTemporaryDir m_dir;
    TDOVaSPEDFiscal sped;
    QStringList reported;
};

TEST_F(SpedFiscal, MinimalFileIsByteExact)
{
    period(2024, 1);
    fill0000();
    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("efd_minimo.txt"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_F(SpedFiscal, SmallFilledFileIsByteExact)
{
    period(2024, 1);
    fill0000();
    TBloco_0 &b = sped.Bloco_0();
    b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0005 *r0005 = b.Registro0005New();
    r0005->FANTASIA = QStringLiteral("VELQUOR CENTRO");
    r0005->CEP = QStringLiteral("2040020");
    r0005->ENDERECO = QStringLiteral("RUA DA ASSEMBLEIA");
    r0005->NUM = QStringLiteral("10");
    r0005->BAIRRO = QStringLiteral("CENTRO");
    r0005->FONE = QStringLiteral("2122223333");
    r0005->EMAIL = QStringLiteral("fiscal@velquor.com.br");
    TRegistro0100 *r0100 = b.Registro0100New();
    r0100->NOME = QStringLiteral("JOÃO CONTADOR");
    r0100->CPF = QStringLiteral("52998224725");
    r0100->CRC = QStringLiteral("RJ-123456/O");
    r0100->CEP = QStringLiteral("20040-020");
    r0100->ENDERECO = QStringLiteral("AV RIO BRANCO");
    r0100->NUM = QStringLiteral("1");
    r0100->COMPL = QStringLiteral("SALA 2");
    r0100->BAIRRO = QStringLiteral("CENTRO");
    r0100->EMAIL = QStringLiteral("contador@exemplo.com.br");
    r0100->COD_MUN = 3304557;
    TRegistro0150 *p = b.Registro0150New();
    p->COD_PART = QStringLiteral("F1");
    p->NOME = QStringLiteral("DISTRIBUIDORA|NORTE\r\nFILIAL");
    p->COD_PAIS = QStringLiteral("1058");
    p->CNPJ = QStringLiteral("11444777000161");
    p->IE = QStringLiteral("110042490114");
    p->COD_MUN = 3550308;
    p->ENDERECO = QStringLiteral("RUA A");
    p->NUM = QStringLiteral("100");
    p->BAIRRO = QStringLiteral("BRÁS");
    TRegistro0175 *alt = b.Registro0175New();
    alt->DT_ALT = QDate(2024, 1, 15);
    alt->NR_CAMPO = QStringLiteral("3");
    alt->CONT_ANT = QStringLiteral("DISTRIBUIDORA NORTE");
    TRegistro0150 *ext = b.Registro0150New();
    ext->COD_PART = QStringLiteral("X1");
    ext->NOME = QStringLiteral("IMPORTS INC");
    ext->COD_PAIS = QStringLiteral("0249");
    ext->COD_MUN = 3304557;
    ext->ENDERECO = QStringLiteral("MAIN ST");
    for (auto [unid, descr] : {std::pair{"UN", "Unidade"}, std::pair{"KG", "Quilograma"}})
    {
        TRegistro0190 *u = b.Registro0190New();
        u->UNID = QLatin1String(unid);
        u->DESCR = QLatin1String(descr);
    }
    TRegistro0200 *item = b.Registro0200New();
    item->COD_ITEM = QStringLiteral("000123");
    item->DESCR_ITEM = QStringLiteral("AÇÚCAR CRISTAL 5KG");
    item->COD_BARRA = QStringLiteral("7891234567895");
    item->UNID_INV = QStringLiteral("UN");
    item->TIPO_ITEM = tiMercadoriaRevenda;
    item->COD_NCM = QStringLiteral("17019900");
    item->COD_GEN = QStringLiteral("17");
    item->ALIQ_ICMS = QVariant::fromValue(Money(18));
    item->CEST = QStringLiteral("1710100");
    TRegistro0205 *ant = b.Registro0205New();
    ant->DESCR_ANT_ITEM = QStringLiteral("ACUCAR 5KG");
    ant->DT_INI = QDate(2023, 1, 1);
    ant->DT_FIN = QDate(2023, 12, 31);
    b.Registro0206New()->COD_COMB = QStringLiteral("910101001");
    TRegistro0210 *comp = b.Registro0210New();
    comp->COD_ITEM_COMP = QStringLiteral("000124");
    comp->QTD_COMP = 0.5;
    comp->PERDA = 1.25;
    TRegistro0220 *conv = b.Registro0220New();
    conv->UNID_CONV = QStringLiteral("CX");
    conv->FAT_CONV = 12;
    conv->COD_BARRA = QStringLiteral("17891234567892");
    TRegistro0221 *atom = b.Registro0221New();
    atom->COD_ITEM_ATOMICO = QStringLiteral("000125");
    atom->QTDE_CONTIDA = 6;
    TRegistro0200 *outro = b.Registro0200New();
    outro->COD_ITEM = QStringLiteral("000999");
    outro->DESCR_ITEM = QStringLiteral("SACOLA");
    outro->UNID_INV = QStringLiteral("UN");
    outro->TIPO_ITEM = tiOutras;
    outro->COD_GEN = QStringLiteral("5");
    TRegistro0300 *bem = b.Registro0300New();
    bem->COD_IND_BEM = QStringLiteral("BEM01");
    bem->IDENT_MERC = 1;
    bem->DESCR_ITEM = QStringLiteral("BALCAO REFRIGERADO");
    bem->COD_CTA = QStringLiteral("1.2.3");
    bem->NR_PARC = 48;
    TRegistro0305 *uso = b.Registro0305New();
    uso->COD_CCUS = QStringLiteral("CC1");
    uso->FUNC = QStringLiteral("CONSERVACAO DE FRIOS");
    uso->VIDA_UTIL = 120;
    TRegistro0400 *nat = b.Registro0400New();
    nat->COD_NAT = QStringLiteral("5102");
    nat->DESCR_NAT = QStringLiteral("VENDA");
    TRegistro0450 *inf = b.Registro0450New();
    inf->COD_INF = QStringLiteral("1");
    inf->TXT = QStringLiteral("INFORMACAO COMPLEMENTAR");
    TRegistro0460 *obs = b.Registro0460New();
    obs->COD_OBS = QStringLiteral("OBS1");
    obs->TXT = QStringLiteral("OBSERVACAO DO LANCAMENTO");
    TRegistro0500 *cta = b.Registro0500New();
    cta->DT_ALT = QDate(2020, 1, 1);
    cta->COD_NAT_CC = QStringLiteral("01");
    cta->IND_CTA = QStringLiteral("A");
    cta->NIVEL = QStringLiteral("5");
    cta->COD_CTA = QStringLiteral("1.1.01.001");
    cta->NOME_CTA = QStringLiteral("ESTOQUE DE MERCADORIAS");
    TRegistro0600 *cc = b.Registro0600New();
    cc->DT_ALT = QDate(2020, 1, 1);
    cc->COD_CCUS = QStringLiteral("CC1");
    cc->CCUS = QStringLiteral("LOJA");

    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("efd_bloco0.txt"));
    // The participant's name lost its bar and line break, and the change was noted.
    const QString ajuste = QStringLiteral("Texto com delimitador ou quebra de linha ajustado: "
                                          "\"DISTRIBUIDORA|NORTE\r\nFILIAL\" gravado como \"DISTRIBUIDORA NORTE FILIAL\".");
    EXPECT_EQ(sped.AjustesTexto(), QStringList{ajuste});
    EXPECT_EQ(reported, QStringList({"(0-0005) COMPLEMENTO DA ENTIDADE \"VELQUOR CENTRO\": O CEP \"2040020\" digitada é "
                                     "inválido para a unidade de federação \"RJ\"!",
                                     ajuste}));
}
}
