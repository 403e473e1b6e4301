// Every record type of the archives, with its layout string and id length, and the codec.
#pragma once

#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/organiser_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
