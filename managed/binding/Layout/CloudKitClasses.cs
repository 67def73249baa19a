// CloudKit's share metadata; the class is missing where CloudKit is not loaded.
using System;

using ObjCRuntime;
using Foundation;

namespace CloudKit {
	[Register ("CKShareMetadata")]
	public class CKShareMetadata : NSObject {
		protected internal CKShareMetadata (IntPtr handle) : base (handle)
		{
		}
	}
}
