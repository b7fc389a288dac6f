/*
 * Checks the field tables of the SPED registers against lists of official field names kept here by
 * hand. For each table the names are joined with spaces and compared with the list stored under
 * the register's code, so a missing, extra, renamed or moved field shows as a difference in one
 * text. Blocks 0 and 9 are walked once, the Contribuições block 0 once for each layout version
 * with the closed fields left out, and block C goes through a shared helper. The last test takes
 * the reader of layout texts by itself, since the type and decimals it yields are what the table
 * checks lean on. A change of layout has to be made both in the table and in the list here.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"
#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_9_Class.h"
#include "EfdBlocoTeste.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
// The fields of every block 0 and block 9 register after REG, as the official layout (Guia Prático EFD ICMS/IPI
// 3.1.8) lists them, in order.
const QMap<QString, QString> kOficialLayout = {
    {"0000", "COD_VER COD_FIN DT_INI DT_FIN NOME CNPJ CPF UF IE COD_MUN IM SUFRAMA IND_PERFIL IND_ATIV"},
    {"0001", "IND_MOV"},
    {"0002", "CLAS_ESTAB_IND"},
    {"0005", "FANTASIA CEP END NUM COMPL BAIRRO FONE FAX EMAIL"},
    {"0015", "UF_ST IE_ST"},
    {"0100", "NOME CPF CRC CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN"},
    {"0150", "COD_PART NOME COD_PAIS CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO"},
    {"0175", "DT_ALT NR_CAMPO CONT_ANT"},
    {"0190", "UNID DESCR"},
    {"0200",
     "COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST ALIQ_ICMS CEST"},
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
    // The tables of both blocks go into one list because kOficialLayout covers both. Block 0 has
    // to come first: the final comparison expects the registers in ascending order, from 0000 to
    // 9999.
    std::vector<sped::Tabela> tabelas = TBloco_0::Tabelas();
    for (const sped::Tabela &t : TBloco_9::Tabelas())
        tabelas.push_back(t);
    // Collects the register codes in the order in which the tables arrive. The loop itself can
    // only judge tables that exist, so this list is what reveals a register that has no table.
    QStringList vistos;
    for (const sped::Tabela &t : tabelas)
    {
        // The code is the key into the official map. A register unknown to the map gets an empty
        // text from value(), which no table with fields can match, so it fails in the loop as well
        // as at the end.
        const QString reg = QLatin1String(t.reg);
        vistos << reg;
        QStringList nomes;
        // The table's own order of fields is kept, since position is what gives a field its
        // meaning in a delimited line. Two swapped fields would still have the right names and
        // count, but not the right joined text.
        for (const sped::Formato *f : t.campos)
        {
            nomes << QLatin1String(f->nome);
            // Dec and VDec fields carry their own number of decimals, which must repeat the
            // layout's. A layout text with "-" for decimals is read as -1, and max turns that into
            // 0: "N 006 02 OC" asks for 2 decimals, while "N 014* - OC" asks for 0.
            if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
            {
                EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << reg.toStdString() << " " << f->nome;
            }
            // Num and VNum have no count of decimals to compare. They are accepted when the layout
            // gives a numeric field two decimals, or when the field brings its own mask. With a
            // mask the decimals are not compared here, so a new masked field needs its mask
            // checked by eye.
            if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
            {
                EXPECT_TRUE(f->leiaute.tipo == 'N' && (f->leiaute.dec == 2 || f->mascara))
                    << reg.toStdString() << " " << f->nome;
            }
        }
        // Names in order, so also the count of fields (REG is field 01 of the layout, written by the builder).
        EXPECT_EQ(nomes.join(u' '), kOficialLayout.value(reg)) << reg.toStdString();
    }
    // QMap returns its keys sorted and without repeats, so this one comparison demands three
    // things of the tables: none missing, none twice, and ascending order. A register given a
    // second table, as C100 has in block C, would fail here.
    EXPECT_EQ(vistos, kOficialLayout.keys());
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
    // Has the same role as the list in the test above, but is filled during the first version
    // only.
    QStringList vistos;
    // Walks the versions as plain integers, which needs the enumerators from vlVersao100 to
    // vlVersao320 to be consecutive. A version added past vlVersao320 is not covered until this
    // upper bound is moved.
    for (int versao = epc::vlVersao100; versao <= epc::vlVersao320; ++versao)
    {
        // The date is the same in every pass, so a difference between two passes can come from the
        // version alone. A gate that depends on the date is tried for 1 March 2024 and no other
        // day.
        const sped::Contexto contexto{versao, QDate(2024, 3, 1)};
        for (const sped::Tabela &t : epc::TBloco_0::Tabelas())
        {
            const QString reg = QLatin1String(t.reg);
            // The tables are walked again for each version. Noting the register in every pass
            // would repeat the whole list and break the final comparison with the map's unique
            // keys.
            if (versao == epc::vlVersao100)
                vistos << reg;
            QStringList nomes;
            for (const sped::Formato *f : t.campos)
            {
                // A field whose gate is closed for this version is not part of the line, so it
                // must be missing from the names too. The skip comes before the checks of
                // decimals, which therefore see just the fields open in this context.
                if (!f->gate.aberto(contexto))
                    continue;
                nomes << QLatin1String(f->nome);
                // The rule for decimals is the one used for blocks 0 and 9: the layout's count,
                // with the -1 of an absent count taken as 0.
                if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
                {
                    EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << reg.toStdString() << " " << f->nome;
                }
                // Stricter than the check for blocks 0 and 9: an own mask is no excuse here, so a
                // Num or VNum field must be numeric with exactly two decimals in the layout.
                if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
                {
                    EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << reg.toStdString() << " " << f->nome;
                }
            }
            // Taken as a copy, because the text may be shortened below while the map stays
            // constant for the following versions.
            QString oficial = kOficialContribuicoes.value(reg);
            // The map holds the newest form of 0110, so the older versions are derived from it by
            // cutting the end. The cut text includes the blank before the name: 12 characters go,
            // and "COD_INC_TRIB IND_APRO_CRED COD_TIPO_CONT" remains with no trailing blank. This
            // works only while IND_REG_CUM is the last field of the list; a field added after it
            // would need another way.
            if (reg == u"0110" && versao < epc::vlVersao201)
                oficial.chop(QStringLiteral(" IND_REG_CUM").size());
            EXPECT_EQ(nomes.join(u' '), oficial) << reg.toStdString() << " " << epc::CodVerToStr(
                epc::TDOVaVersaoLeiauteSPEDContribuicoes(versao)).toStdString();
        }
    }
    // Relies on the sorted keys of QMap, as above: the tables must come in ascending order, one
    // for each listed register.
    EXPECT_EQ(vistos, kOficialContribuicoes.keys());
}

// The fields of every register of block C after REG, as the official layout (Guia Prático EFD ICMS/IPI
// 3.1.8) lists them for a 2024 file of layout "018", in order.
const QMap<QString, QString> kOficialC = {
    {"C100", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER NUM_DOC CHV_NFE DT_DOC DT_E_S VL_DOC IND_PGTO VL_DESC "
             "VL_ABAT_NT VL_MERC IND_FRT VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_IPI "
             "VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST"},
    {"C101", "VL_FCP_UF_DEST VL_ICMS_UF_DEST VL_ICMS_UF_REM"},
    {"C105", "OPER UF"},
    {"C110", "COD_INF TXT_COMPL"},
    {"C111", "NUM_PROC IND_PROC"},
    {"C112", "COD_DA UF NUM_DA COD_AUT VL_DA DT_VCTO DT_PGTO"},
    {"C113", "IND_OPER IND_EMIT COD_PART COD_MOD SER SUB NUM_DOC DT_DOC CHV_DOCe"},
    {"C114", "COD_MOD ECF_FAB ECF_CX NUM_DOC DT_DOC"},
    {"C115", "IND_CARGA CNPJ_COL IE_COL CPF_COL COD_MUN_COL CNPJ_ENTG IE_ENTG CPF_ENTG COD_MUN_ENTG"},
    {"C116", "COD_MOD NR_SAT CHV_CFE NUM_CFE DT_DOC"},
    {"C120", "COD_DOC_IMP NUM_DOC_IMP PIS_IMP COFINS_IMP NUM_ACDRAW"},
    {"C130", "VL_SERV_NT VL_BC_ISSQN VL_ISSQN VL_BC_IRRF VL_IRRF VL_BC_PREV VL_PREV"},
    {"C140", "IND_EMIT IND_TIT DESC_TIT NUM_TIT QTD_PARC VL_TIT"},
    {"C141", "NUM_PARC DT_VCTO VL_PARC"},
    {"C160", "COD_PART VEIC_ID QTD_VOL PESO_BRT PESO_LIQ UF_ID"},
    {"C165", "COD_PART VEIC_ID COD_AUT NR_PASSE HORA TEMPER QTD_VOL PESO_BRT PESO_LIQ NOM_MOT CPF UF_ID"},
    {"C170", "NUM_ITEM COD_ITEM DESCR_COMPL QTD UNID VL_ITEM VL_DESC IND_MOV CST_ICMS CFOP COD_NAT VL_BC_ICMS "
             "ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR CST_IPI COD_ENQ VL_BC_IPI ALIQ_IPI VL_IPI "
             "CST_PIS VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS "
             "QUANT_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA VL_ABAT_NT"},
    {"C171", "NUM_TANQUE QTDE"},
    {"C172", "VL_BC_ISSQN ALIQ_ISSQN VL_ISSQN"},
    {"C173", "LOTE_MED QTD_ITEM DT_FAB DT_VAL IND_MED TP_PROD VL_TAB_MAX"},
    {"C174", "IND_ARM NUM_ARM DESCR_COMPL"},
    {"C175", "IND_VEIC_OPER CNPJ UF CHASSI_VEIC"},
    {"C176", "COD_MOD_ULT_E NUM_DOC_ULT_E SER_ULT_E DT_ULT_E COD_PART_ULT_E QUANT_ULT_E VL_UNIT_ULT_E VL_UNIT_BC_ST "
             "CHAVE_NFE_ULT_E NUM_ITEM_ULT_E VL_UNIT_BC_ICMS_ULT_E ALIQ_ICMS_ULT_E VL_UNIT_LIMITE_BC_ICMS_ULT_E "
             "VL_UNIT_ICMS_ULT_E ALIQ_ST_ULT_E VL_UNIT_RES COD_RESP_RET COD_MOT_RES CHAVE_NFE_RET COD_PART_NFE_RET "
             "SER_NFE_RET NUM_NFE_RET ITEM_NFE_RET COD_DA NUM_DA VL_UNIT_RES_FCP_ST"},
    {"C177", "COD_INF_ITEM"},
    {"C178", "CL_ENQ VL_UNID QUANT_PAD"},
    {"C179", "BC_ST_ORIG_DEST ICMS_ST_REP ICMS_ST_COMPL BC_RET ICMS_RET"},
    {"C180", "COD_RESP_RET QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_OP_CONV VL_UNIT_BC_ICMS_ST_CONV "
             "VL_UNIT_ICMS_ST_CONV VL_UNIT_FCP_ST_CONV COD_DA NUM_DA"},
    {"C181", "COD_MOT_REST_COMPL QUANT_CONV UNID COD_MOD_SAIDA SERIE_SAIDA ECF_FAB_SAIDA NUM_DOC_SAIDA CHV_DFE_SAIDA "
             "DT_DOC_SAIDA NUM_ITEM_SAIDA VL_UNIT_CONV_SAIDA VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA "
             "VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA "
             "VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA VL_UNIT_ICMS_OP_CONV_SAIDA VL_UNIT_ICMS_ST_CONV_REST "
             "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"},
    {"C185", "NUM_ITEM COD_ITEM CST_ICMS CFOP COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV "
             "VL_UNIT_ICMS_NA_OPERACAO_CONV VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV "
             "VL_UNIT_ICMS_ST_ESTOQUE_CONV VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST "
             "VL_UNIT_FCP_ST_CONV_REST VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"},
    {"C186", "NUM_ITEM COD_ITEM CST_ICMS CFOP COD_MOT_REST_COMPL QUANT_CONV UNID COD_MOD_ENTRADA SERIE_ENTRADA "
             "NUM_DOC_ENTRADA CHV_DFE_ENTRADA DT_DOC_ENTRADA NUM_ITEM_ENTRADA VL_UNIT_CONV_ENTRADA "
             "VL_UNIT_ICMS_OP_CONV_ENTRADA VL_UNIT_BC_ICMS_ST_CONV_ENTRADA VL_UNIT_ICMS_ST_CONV_ENTRADA "
             "VL_UNIT_FCP_ST_CONV_ENTRADA"},
    {"C190", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_RED_BC VL_IPI COD_OBS"},
    {"C191", "VL_FCP_OP VL_FCP_ST VL_FCP_RET"},
    {"C195", "COD_OBS TXT_COMPL"},
    {"C197", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},    {"C300", "COD_MOD SER SUB NUM_DOC_INI NUM_DOC_FIN DT_DOC VL_DOC VL_PIS VL_COFINS COD_CTA"},
    {"C310", "NUM_DOC_CANC"},
    {"C320", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS"},
    {"C321", "COD_ITEM QTD UNID VL_ITEM VL_DESC VL_BC_ICMS VL_ICMS VL_PIS VL_COFINS"},
    {"C330", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"},
    {"C350", "SER SUB_SER NUM_DOC DT_DOC CNPJ_CPF VL_MERC VL_DOC VL_DESC VL_PIS VL_COFINS COD_CTA"},
    {"C370", "NUM_ITEM COD_ITEM QTD UNID VL_ITEM VL_DESC"},
    {"C380", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS CFOP"},
    {"C390", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC COD_OBS"},
    {"C400", "COD_MOD ECF_MOD ECF_FAB ECF_CX"},
    {"C405", "DT_DOC CRO CRZ NUM_COO_FIN GT_FIN VL_BRT"},
    {"C410", "VL_PIS VL_COFINS"},
    {"C420", "COD_TOT_PAR VLR_ACUM_TOT NR_TOT DESCR_NR_TOT"},
    {"C425", "COD_ITEM QTD UNID VL_ITEM VL_PIS VL_COFINS"},
    {"C430", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS CFOP"},
    {"C460", "COD_MOD COD_SIT NUM_DOC DT_DOC VL_DOC VL_PIS VL_COFINS CPF_CNPJ NOM_ADQ"},
    {"C465", "CHV_CFE NUM_CCF"},
    {"C470", "COD_ITEM QTD QTD_CANC UNID VL_ITEM CST_ICMS CFOP ALIQ_ICMS VL_PIS VL_COFINS"},
    {"C480", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL CST_ICMS CFOP"},
    {"C490", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS COD_OBS"},
    {"C495", "ALIQ_ICMS COD_ITEM QTD QTD_CANC UNID VL_ITEM VL_DESC VL_CANC VL_ACMO VL_BC_ICMS VL_ICMS "
             "VL_ISEN VL_NT VL_ICMS_ST"},
    {"C500", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB COD_CONS NUM_DOC DT_DOC DT_E_S VL_DOC "
             "VL_DESC VL_FORN VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST COD_INF "
             "VL_PIS VL_COFINS TP_LIGACAO COD_GRUPO_TENSAO CHV_DOCe FIN_DOCe CHV_DOCe_REF IND_DEST "
             "COD_MUN_DEST COD_CTA COD_MOD_DOC_REF HASH_DOC_REF SER_DOC_REF NUM_DOC_REF MES_DOC_REF "
             "ENER_INJET OUTRAS_DED"},
    {"C510", "NUM_ITEM COD_ITEM COD_CLASS QTD UNID VL_ITEM VL_DESC CST_ICMS CFOP VL_BC_ICMS ALIQ_ICMS "
             "VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_REC COD_PART VL_PIS VL_COFINS COD_CTA"},
    {"C590", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_RED_BC COD_OBS"},
    {"C591", "VL_FCP_OP VL_FCP_ST"},
    {"C595", "COD_OBS TXT_COMPL"},
    {"C597", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},
    {"C600", "COD_MOD COD_MUN SER SUB COD_CONS QTD_CONS QTD_CANC DT_DOC VL_DOC VL_DESC CONS VL_FORN "
             "VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_PIS VL_COFINS"},
    {"C601", "NUM_DOC_CANC"},
    {"C610", "COD_CLASS COD_ITEM QTD UNID VL_ITEM VL_DESC CST_ICMS CFOP ALIQ_ICMS VL_BC_ICMS VL_ICMS "
             "VL_BC_ICMS_ST VL_ICMS_ST VL_PIS VL_COFINS COD_CTA"},
    {"C690", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_RED_BC VL_BC_ICMS_ST VL_ICMS_ST COD_OBS"},
    {"C700", "COD_MOD SER NRO_ORD_INI NRO_ORD_FIN DT_DOC_INI DT_DOC_FIN NOM_MEST CHV_COD_DIG"},
    {"C790", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_RED_BC COD_OBS"},
    {"C791", "UF VL_BC_ICMS_ST VL_ICMS_ST"},
    {"C800", "COD_MOD COD_SIT NUM_CFE DT_DOC VL_CFE VL_PIS VL_COFINS CNPJ_CPF NR_SAT CHV_CFE VL_DESC "
             "VL_MERC VL_OUT_DA VL_ICMS VL_PIS_ST VL_COFINS_ST"},
    {"C810", "NUM_ITEM COD_ITEM QTD UNID VL_ITEM CST_ICMS CFOP"},
    {"C815", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"},
    {"C850", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS COD_OBS"},
    {"C855", "COD_OBS TXT_COMPL"},
    {"C857", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},
    {"C860", "COD_MOD NR_SAT DT_DOC DOC_INI DOC_FIM"},
    {"C870", "COD_ITEM QTD UNID CST_ICMS CFOP"},
    {"C880", "COD_MOT_REST_COMPL QUANT_CONV UNID VL_UNIT_CONV VL_UNIT_ICMS_NA_OPERACAO_CONV "
             "VL_UNIT_ICMS_OP_CONV VL_UNIT_ICMS_OP_ESTOQUE_CONV VL_UNIT_ICMS_ST_ESTOQUE_CONV "
             "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV VL_UNIT_ICMS_ST_CONV_REST VL_UNIT_FCP_ST_CONV_REST "
             "VL_UNIT_ICMS_ST_CONV_COMPL VL_UNIT_FCP_ST_CONV_COMPL"},
    {"C890", "CST_ICMS CFOP ALIQ_ICMS VL_OPR VL_BC_ICMS VL_ICMS COD_OBS"},
    {"C895", "COD_OBS TXT_COMPL"},
    {"C897", "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS"},
};

// Every table of block C (C100 has one per form of its line) writes the official fields in order; a written
// number carries the layout's decimals, or fewer where the writer keeps them so (money mask on a three-decimal unit
// value).
TEST(Layout, BlockCDocumentGroupFollowsTheOfficialLayout)
{
    // The context fixes both version and date, and the map was written for that pair, so changing
    // one of them can open or close fields and make the lists wrong. The last argument names a
    // field as register, blank, field name; a renamed field has to be renamed there too. The plain
    // comparison of seen registers with the map's keys would not serve this block, as C100 would
    // appear more than once.
    testsped::confereLeiaute(TBloco_C::Tabelas(), kOficialC, {efd::vlVersao117, QDate(2024, 1, 1)},
                             {"C176 VL_UNIT_RES_FCP_ST"});
}

// A layout text has four parts separated by blanks: type, size, decimals and obligation. The test
// reads good texts part by part and then makes sure that malformed ones are refused with an
// exception instead of being read halfway.
TEST(Layout, LayoutTextsAreRead)
{
    // A star after the size marks it as exact, and the leading zero has no effect: "014*" gives
    // tam 14 and exato true.
    const sped::Leiaute cnpj = sped::lerLeiaute("N 014* - OC");
    EXPECT_EQ(cnpj.tipo, 'N');
    EXPECT_EQ(cnpj.tam, 14);
    EXPECT_TRUE(cnpj.exato);
    // An absent count of decimals is -1 and not 0, so it stays distinct from a written zero. Code
    // that uses dec as a count has to clamp it first, as the table checks above do.
    EXPECT_EQ(cnpj.dec, -1);
    EXPECT_EQ(cnpj.obrig, sped::Obrig::OC);
    // "006" and "02" are read as the decimal numbers 6 and 2 in spite of their leading zeros.
    const sped::Leiaute aliq = sped::lerLeiaute("N 006 02 OC");
    EXPECT_EQ(aliq.tam, 6);
    EXPECT_EQ(aliq.dec, 2);
    // Size and decimals may both be "-", which is how a text field without a limit is described.
    // The obligation must still be found in the fourth place.
    EXPECT_EQ(sped::lerLeiaute("C - - O").obrig, sped::Obrig::O);
    // Each text breaks one rule: a part is missing, the type is unknown, the obligation is
    // unknown, the size is not a number. The text is added to the failure message, since the loop
    // would not otherwise show which one was accepted.
    for (const char *errado : {"C 10 O", "X 1 - O", "C 1 - Z", "C abc - O"})
        EXPECT_THROW(sped::lerLeiaute(errado), EDOVaTXTClassErro) << errado;
}
}
