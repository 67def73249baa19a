using System;

using ObjCRuntime;

namespace Foundation {
	// The archive an object is decoded from; managed code only passes it on.
	[Register ("NSCoder")]
	public class NSCoder : NSObject {
		protected internal NSCoder (IntPtr handle)
			: base (handle)
		{
		}
	}
}
