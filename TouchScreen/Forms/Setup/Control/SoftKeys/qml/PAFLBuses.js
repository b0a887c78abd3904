.pragma library

// The PAFL buses that exist, from the manager holder's PAFL manager; -1 when it cannot tell.
function count(holder) {
    if (holder === null || holder === undefined || !holder.paflManager)
        return -1
    var pafls = holder.paflManager.pafls
    return pafls && pafls.count !== undefined ? pafls.count : -1
}
