#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_9_Class.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
// The fields of every block 0 and block 9 register after REG, as the official layout (Guia Prático EFD ICMS/IPI
// 3.1.8) lists them, in order.
const QMap<QString, QString> kOficial = {
    {"0000", "COD_VER COD_FIN DT_INI DT_FIN NOME CNPJ CPF UF IE COD_MUN IM SUFRAMA IND_PERFIL IND_ATIV"},
    {"0001", "IND_MOV"},
    {"0002", "CLAS_ESTAB_IND"},
    {"0005", "FANTASIA CEP END NUM COMPL BAIRRO FONE FAX EMAIL"},
    {"0015", "UF_ST IE_ST"},
    {"0100", "NOME CPF CRC CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN"},
    {"0150", "COD_PART NOME COD_PAIS CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO"},
    {"0175", "DT_ALT NR_CAMPO CONT_ANT"},
    {"0190", "UNID DESCR"},
    {"0200", "COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST ALIQ_ICMS CEST"},
    {"0205", "DESCR_ANT_ITEM DT_INI DT_FIM COD_ANT_ITEM"},
    {"0206", "COD_COMB"},
    {"0210", "COD_ITEM_COMP QTD_COMP PERDA"},
    {"0220", "UNID_CONV FAT_CONV COD_BARRA"},
    {"0221", "COD_ITEM_ATOMICO QTD_CONTIDA"},
    {"0300", "COD_IND_BEM IDENT_MERC DESCR_ITEM COD_PRNC COD_CTA NR_PARC"},
    {"0305", "COD_CCUS FUNC VIDA_UTIL"},
    {"0400", "COD_NAT DESCR_NAT"},
    {"0450", "COD_INF TXT"},
    {"0460", "COD_OBS TXT"},
    {"0500", "DT_ALT COD_NAT_CC IND_CTA NIVEL COD_CTA NOME_CTA"},
    {"0600", "DT_ALT COD_CCUS CCUS"},
    {"0990", "QTD_LIN_0"},
    {"9001", "IND_MOV"},
    {"9900", "REG_BLC QTD_REG_BLC"},
    {"9990", "QTD_LIN_9"},
    {"9999", "QTD_LIN"},
};

// Every register of blocks 0 and 9 has a table, and each table has the official fields, in order; a written decimal
// field carries the layout's decimals.
TEST(Layout, TablesOfBlocks0And9FollowTheOfficialLayout)
{
    std::vector<sped::Tabela> tabelas = TBloco_0::Tabelas();
    for (const sped::Tabela &t : TBloco_9::Tabelas())
        tabelas.push_back(t);
    QStringList vistos;
    for (const sped::Tabela &t : tabelas)
    {
        const QString reg = QLatin1String(t.reg);
        vistos << reg;
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            nomes << QLatin1String(f->nome);
            if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
                EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << reg.toStdString() << " " << f->nome;
            if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
                EXPECT_TRUE(f->leiaute.tipo == 'N' && (f->leiaute.dec == 2 || f->mascara))
                    << reg.toStdString() << " " << f->nome;
        }
        // Names in order, so also the count of fields (REG is field 01 of the layout, written by the builder).
        EXPECT_EQ(nomes.join(u' '), kOficial.value(reg)) << reg.toStdString();
    }
    EXPECT_EQ(vistos, kOficial.keys());
}

// The fields of every EFD-Contribuições block 0 register after REG, as the official layout (Guia Prático
// EFD-Contribuições, layout 006) lists them, in order.
const QMap<QString, QString> kOficialContribuicoes = {
    {"0000", "COD_VER TIPO_ESCRIT IND_SIT_ESP NUM_REC_ANTERIOR DT_INI DT_FIN NOME CNPJ UF COD_MUN SUFRAMA IND_NAT_PJ "
             "IND_ATIV"},
    {"0001", "IND_MOV"},
    {"0035", "COD_SCP DESC_SCP INF_COMP"},
    {"0100", "NOME CPF CRC CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN"},
    {"0110", "COD_INC_TRIB IND_APRO_CRED COD_TIPO_CONT IND_REG_CUM"},
    {"0111", "REC_BRU_NCUM_TRIB_MI REC_BRU_NCUM_NT_MI REC_BRU_NCUM_EXP REC_BRU_CUM REC_BRU_TOTAL"},
    {"0120", "MES_DISPENSA INF_COMP"},
    {"0140", "COD_EST NOME CNPJ UF IE COD_MUN IM SUFRAMA"},
    {"0145", "COD_INC_TRIB VL_REC_TOT VL_REC_ATIV VL_REC_DEMAIS_ATIV INFO_COMPL"},
    {"0150", "COD_PART NOME COD_PAIS CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO"},
    {"0190", "UNID DESCR"},
    {"0200", "COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST ALIQ_ICMS"},
    {"0205", "DESCR_ANT_ITEM DT_INI DT_FIM COD_ANT_ITEM"},
    {"0206", "COD_COMB"},
    {"0208", "COD_TAB COD_GRU MARCA_COM"},
    {"0400", "COD_NAT DESCR_NAT"},
    {"0450", "COD_INF TXT"},
    {"0500", "DT_ALT COD_NAT_CC IND_CTA NIVEL COD_CTA NOME_CTA COD_CTA_REF CNPJ_EST"},
    {"0600", "DT_ALT COD_CCUS CCUS"},
    {"0900", "REC_TOTAL_BLOCO_A REC_NRB_BLOCO_A REC_TOTAL_BLOCO_C REC_NRB_BLOCO_C REC_TOTAL_BLOCO_D REC_NRB_BLOCO_D "
             "REC_TOTAL_BLOCO_F REC_NRB_BLOCO_F REC_TOTAL_BLOCO_I REC_NRB_BLOCO_I REC_TOTAL_BLOCO_1 REC_NRB_BLOCO_1 "
             "REC_TOTAL_PERIODO REC_TOTAL_NRB_PERIODO"},
    {"0990", "QTD_LIN_0"},
};

// The fields a register writes under each layout version ("001" to "006"): only 0110 changes, gaining IND_REG_CUM
// with "003".
TEST(Layout, ContribuicoesBlock0FollowsTheOfficialLayoutOfEachVersion)
{
    QStringList vistos;
    for (int versao = epc::vlVersao100; versao <= epc::vlVersao320; ++versao)
    {
        const sped::Contexto contexto{versao, QDate(2024, 3, 1)};
        for (const sped::Tabela &t : epc::TBloco_0::Tabelas())
        {
            const QString reg = QLatin1String(t.reg);
            if (versao == epc::vlVersao100)
                vistos << reg;
            QStringList nomes;
            for (const sped::Formato *f : t.campos)
            {
                if (!f->gate.aberto(contexto))
                    continue;
                nomes << QLatin1String(f->nome);
                if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
                    EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << reg.toStdString() << " " << f->nome;
                if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
                    EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << reg.toStdString() << " " << f->nome;
            }
            QString oficial = kOficialContribuicoes.value(reg);
            if (reg == u"0110" && versao < epc::vlVersao201)
                oficial.chop(QStringLiteral(" IND_REG_CUM").size());
            EXPECT_EQ(nomes.join(u' '), oficial) << reg.toStdString() << " " << epc::CodVerToStr(
                epc::TDOVaVersaoLeiauteSPEDContribuicoes(versao)).toStdString();
        }
    }
    EXPECT_EQ(vistos, kOficialContribuicoes.keys());
}

TEST(Layout, LayoutTextsAreRead)
{
    const sped::Leiaute cnpj = sped::lerLeiaute("N 014* - OC");
    EXPECT_EQ(cnpj.tipo, 'N');
    EXPECT_EQ(cnpj.tam, 14);
    EXPECT_TRUE(cnpj.exato);
    EXPECT_EQ(cnpj.dec, -1);
    EXPECT_EQ(cnpj.obrig, sped::Obrig::OC);
    const sped::Leiaute aliq = sped::lerLeiaute("N 006 02 OC");
    EXPECT_EQ(aliq.tam, 6);
    EXPECT_EQ(aliq.dec, 2);
    EXPECT_EQ(sped::lerLeiaute("C - - O").obrig, sped::Obrig::O);
    for (const char *errado : {"C 10 O", "X 1 - O", "C 1 - Z", "C abc - O"})
        EXPECT_THROW(sped::lerLeiaute(errado), EDOVaTXTClassErro) << errado;
}
}
