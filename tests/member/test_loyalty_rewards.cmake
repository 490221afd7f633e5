# Coupon expiry reads date-time texts as UTC: check it under a zone far from UTC.
tilvora_add_test_variant(far_west "TZ=Pacific/Pago_Pago")
